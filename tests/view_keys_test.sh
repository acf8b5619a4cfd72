#!/usr/bin/env bash
# The keys 1 and 2 in the desktop host: held, they move the view; tapped, they are digits.
source "$(dirname "$0")/support/desktop.sh"

# Longer than the keyboard's repeat delay.
HOLD=1.2

slow_drag() { drag "$1" $(seq -f '%g 250' 200 4 320); }

# by_key KEY: the key is held before and during a drag, while a field has the focus.
by_key() {
    xdotool mousemove --window "$view" 200 250 keydown "$1" sleep $HOLD
    slow_drag 1
    xdotool keyup "$1"
}

# The same, with Shift tapped on the way and down when the key comes up.
by_key_and_shift() {
    xdotool mousemove --window "$view" 200 250 keydown "$1" key shift sleep 0.1
    slow_drag 1
    xdotool keydown shift keyup "$1" keyup shift
}

# The key is held over the canvas and let go again, and a button moves the view.
by_button_after_all() {
    xdotool mousemove --window "$view" 200 250 keydown "$1" sleep $HOLD keyup "$1"
    slow_drag "$2"
}

# play OUTPUT COMMAND...: what is saved tells both what the fields held and where the view had gone.
play() {
    start "$1" -o "$1"
    choose_tool 7
    type_position 50
    eventually 'the position is saved' differs
    cp "$output" last.obj
    "${@:2}"
    click_editor 80 57
    xdotool key Return sleep 0.3
    ! differs || fail "after ${*:2} the fields moved the layout to $(box "$output")"
    drag 1 400 2 400 9
    eventually "a mirror after ${*:2} is saved" differs
    kill "$program"
    ends_with 0
}

play pan.obj slow_drag 2
play zoom.obj slow_drag 3
! cmp -s pan.obj zoom.obj || fail 'the mirror does not tell one view from another'
for case in 'pan by_key 1' 'zoom by_key 2' 'pan by_key_and_shift 1' 'zoom by_button_after_all 2 3'; do
    read -r view_move gesture <<<"$case"
    rm -f keyed.obj
    play keyed.obj $gesture
    cmp -s "$view_move.obj" keyed.obj || fail "$gesture did not $view_move all the way"
done

# Digits reach their field in order, wherever the mouse rests and however the keys overlap.
start typed.obj -o typed.obj
centred_at() { [[ $(box "$output") == "$1 "* ]]; }
# typing CENTRE EVENT...
typing() {
    click_editor 80 32
    xdotool mousemove --window "$view" 200 250 key ctrl+a "${@:2}"
    eventually "${*:2} puts the layout at $1" centred_at "$1"
}
typing 1.210000 key 1 2 1 Return
typing 12.520000 keydown 1 keydown 2 keyup 1 key 5 keyup 2 keydown 2 key Return keyup 2
typing 0.310000 key 3 keydown 1 mousemove --window "$editor" 590 57 click 1 keyup 1
kill "$program"
ends_with 0
