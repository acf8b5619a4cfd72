#!/usr/bin/env bash
# Where the desktop host's windows open. The second argument is "asked", "apart" or "overlapping".
source "$(dirname "$0")/support/desktop.sh"
expected=$2
read -r screen_width screen_height < <(xdotool getdisplaygeometry)

# frame WINDOW: its left, top, right and bottom, with the window manager's border.
frame() {
    { xwininfo -id "$1" && xprop -id "$1" _NET_FRAME_EXTENTS; } | awk -F '[:=,]' '
        /Absolute upper-left X/ { x = $2 }
        /Absolute upper-left Y/ { y = $2 }
        /Width/ { width = $2 }
        /Height/ { height = $2 }
        /EXTENTS/ { print x - $2, y - $4, x + width + $3, y + height + $5 }'
}

on_screen() { (($1 >= 0 && $2 >= 0 && $3 <= screen_width && $4 <= screen_height)); }

placed() {
    local a b
    a=($(frame "$editor")) b=($(frame "$view"))
    on_screen "${a[@]}" && on_screen "${b[@]}" || return
    case $expected in
    asked) [[ "${a[*]:0:2} ${b[*]:0:2}" == '100 100 100 420' ]] ;;
    apart) ((a[2] <= b[0] || b[2] <= a[0] || a[3] <= b[1] || b[3] <= a[1])) ;;
    esac
}

start out.obj -o out.obj
eventually "the windows are on the screen and $expected" placed
kill "$program"
ends_with 0
