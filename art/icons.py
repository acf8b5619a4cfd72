#!/usr/bin/env python3
"""Draws the icons in res/. Run it after changing a drawing; it needs rsvg-convert (librsvg2-bin).

Each tool sits on a tile of its own, so that it reads on any ground; the selected tile is amber.
In a drawing, INK is the layout, MARK is what the tool does to it, and TILE is the ground.
"""
import pathlib
import subprocess

RES = pathlib.Path(__file__).resolve().parent.parent / "res"

NORMAL = {"TILE": "#3a3f47", "RIM": "#7b828d", "INK": "#eef1f5", "MARK": "#ffb830"}
SELECTED = {"TILE": "#ffb830", "RIM": "#8a5400", "INK": "#1d2026", "MARK": "#9c1f00"}


def line(path, colour="INK", width=1.5, more=""):
    return (f'<path d="{path}" fill="none" stroke="{colour}" stroke-width="{width}" '
            f'stroke-linecap="round" stroke-linejoin="round" {more}/>')


def shape(path, colour="MARK"):
    return f'<path d="{path}" fill="{colour}"/>'


def dot(x, y, radius, colour="MARK"):
    return f'<circle cx="{x}" cy="{y}" r="{radius}" fill="{colour}"/>'


def dashed(path, colour="INK", width=1):
    return line(path, colour, width, 'stroke-dasharray="1.5 2.5"')


TOOLS = {
    # A jagged line becomes a smooth one.
    "lisser": line("M5 11l3-5 4 6 4-6 4 6 4-6 3 5") + shape("M12.5 15h7L16 19.5z", "INK")
    + line("M5 25q5.5-6 11-1t11-1", "MARK", 2.4),
    # A sanding block takes the top off a peak.
    "poncer": line("M4 26h4l5-9h6l5 9h4") + shape("M7 11h18v4H7z") + line("M12 11V7h8v4", "MARK", 2)
    + dot(7, 19, 1, "INK") + dot(25, 19, 1, "INK") + dot(27.5, 21.5, .8, "INK") + dot(4.5, 21.5, .8, "INK"),
    # Unequal cells become equal ones.
    "egaliser": line("M5.5 5.5h21v7h-21zM8.5 5.5v7M21.5 5.5v7", width=1)
    + shape("M12.5 14.5h7L16 18.5z", "INK") + shape("M5 20h6v7H5zM13 20h6v7h-6zM21 20h6v7h-6z"),
    # A face of the model gives its size to a square.
    "adapter": line("M12 4l7 3.5v8L12 19l-7-3.5v-8zM5 7.5l7 3.5 7-3.5M12 11v8", width=1.3)
    + shape("M12.7 11.5l5.6-2.8V15l-5.6 2.9z") + shape("M19 19h9v9h-9z")
    + line("M8 21q0 3.5 7 3.5M13 22l2.5 2.5L13 27", width=1.3),
    "quadriller": shape("M13 13h6v6h-6z")
    + line("M5.5 5.5h21v21h-21zM12.5 5.5v21M19.5 5.5v21M5.5 12.5h21M5.5 19.5h21", width=1),
    # The net of a cube.
    "abf": shape("M10.5 12.5h6v7h-6z")
    + line("M4.5 12.5h24v7h-24zM10.5 5.5h6v21h-6zM22.5 12.5v7", width=1),
    "symetrie": line("M12.5 8v16H4.5z") + shape("M19 7v17.7h9z") + dashed("M16 4v24", width=1.4),
    # A slanted bar is turned level.
    "rotation": line("M6 22L19 7", width=1.6) + line("M6 25h21", "MARK", 2.6)
    + line("M20.5 10.5q4 3.5 4.2 9M21.8 17.3l2.9 3 2.6-3.3"),
    # One island's layout is copied to another.
    "transferer": line("M4.5 16.5h10v10h-10zM9.5 16.5v10M4.5 21.5h10", width=1)
    + shape("M18 16h5v5h-5zM24 16h5v5h-5zM18 22h5v5h-5zM24 22h5v5h-5z")
    + line("M9 13q7-12 14 0M19.3 11.8l3.9 1.4.9-4"),
    # A blade opens a sheet.
    "bistouri": shape("M4 18h6.5l3 10H4zM16.5 18H28v10H15z")
    + line("M26 4.5l-4.5 4", width=3.2) + shape("M19.5 8.5l2.7 3L19 17l-6.5 2.5z", "INK"),
    # A point drags the mesh out of true.
    "defo": line("M5.5 5.5h21v21h-21z", width=1) + line("M5.5 19Q14 19 20 12q3 4 6.5 5M13 26.5Q13 18 20 12q-4-3-5-6.5", width=1.2)
    + dot(20, 12, 3.2),
}

PADLOCK = shape("M3 12h10v9H3z", "INK") + line("M8 15.5v2", "TILE", 1.8)
BRUSH = line("M19 5l-7 8", width=2.6) + shape("M10 12.5l3 2.7Q12 21 4 19.5q2.5-1.5 2.7-3.8T10 12.5z")
LOGO = (line("M6 8Q16 3 26 8q-3 8 0 17-10 4-20 0 3-9 0-17zM16 5.5V27M7.5 16.5h17", width=1)
        + line("M11 11h10L11 22h10", "MARK", 2.8))


def write(name, width, height, drawing, colours):
    svg = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}">'
           f'<rect x=".5" y=".5" width="{width - 1}" height="{height - 1}" rx="4" fill="TILE" stroke="RIM"/>'
           f'{drawing}</svg>')
    for role, colour in colours.items():
        svg = svg.replace(role, colour)
    subprocess.run(["rsvg-convert", "-o", RES / f"{name}.png"], input=svg.encode(), check=True)


for word, drawing in TOOLS.items():
    write(f"zarel_uv_{word}", 32, 32, drawing, NORMAL)
    write(f"zarel_uv_{word}_s", 32, 32, drawing, SELECTED)
write("zarel_uv_verr0", 16, 26, line("M5 12V7a3 3 0 0 1 6-.5v1") + PADLOCK, NORMAL)
write("zarel_uv_verr1", 16, 26, line("M5 12V9.5a3 3 0 0 1 6 0V12") + PADLOCK, SELECTED)
write("zarel_uv_pinceau", 24, 24, BRUSH, NORMAL)
write("zarel_uv", 32, 32, LOGO, NORMAL)
