#!/usr/bin/env python3
"""Writes samples/shells.obj: two curved shells of equal topology, each with its own uneven UVs."""
import math
import pathlib
import random

COLUMNS, ROWS = 8, 12
random.seed(7)


def position(s, t, side):
    around, along = (s - 0.5) * 1.9, (t - 0.5) * 1.7
    radius = 0.55 + 0.25 * t
    return (side * 0.9 + radius * math.sin(around) * math.cos(along * 0.8), math.sin(along),
            radius * math.cos(around) * math.cos(along))


def uv(s, t, side):
    s, t = (s ** 1.35, t) if side < 0 else (s, t ** 1.3)
    bend = 0.035 * math.sin(math.pi * t) * side
    return (0.5 + side * 0.25 + (s - 0.5) * 0.34 + bend + random.uniform(-0.006, 0.006),
            0.5 + (t - 0.5) * 0.7 + side * 0.07 * (s - 0.5) + random.uniform(-0.008, 0.008))


lines = ["# Two curved shells of equal topology, with uneven UVs. Written by art/sample.py."]
grid = [(i / COLUMNS, j / ROWS) for j in range(ROWS + 1) for i in range(COLUMNS + 1)]
for number, (name, side) in enumerate([("left", -1), ("right", 1)]):
    lines.append(f"o {name}")
    lines += ["v %.5f %.5f %.5f" % position(s, t, side) for s, t in grid]
    lines += ["vt %.5f %.5f" % uv(s, t, side) for s, t in grid]
    for j in range(ROWS):
        for i in range(COLUMNS):
            a = number * len(grid) + j * (COLUMNS + 1) + i + 1
            lines.append("f " + " ".join(f"{k}/{k}" for k in (a, a + 1, a + COLUMNS + 2, a + COLUMNS + 1)))
(pathlib.Path(__file__).resolve().parent.parent / "samples" / "shells.obj").write_text("\n".join(lines) + "\n")
