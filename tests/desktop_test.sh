#!/usr/bin/env bash
# The desktop host under a window manager, driven with real pointer and key events. Run it in xvfb-run.
here=$(cd "$(dirname "$0")" && pwd)
source "$here/support/shell.sh"
export LSAN_OPTIONS=suppressions=$here/support/system_leaks.txt:print_suppressions=0
unset WAYLAND_DISPLAY QT_QPA_PLATFORM

# eventually WHAT COMMAND...
eventually() {
    for _ in {1..600}; do
        "${@:2}" >/dev/null 2>&1 && return
        sleep 0.1
    done
    fail "$1"
}

window() { xdotool search --onlyvisible --name "$1"; }

# start OUTPUT ARGUMENT...
start() {
    output=$1
    "$bin/uvzarel-host" shells.obj "${@:2}" >said.txt 2>errors.txt &
    program=$!
    eventually 'the editor opens' window '^UV Zarel 1.0$'
    eventually 'the view opens' window '^UV Zarel View$'
    editor=$(window '^UV Zarel 1.0$')
    view=$(window '^UV Zarel View$')
    cp shells.obj last.obj
    sleep 0.5
}

ends_with() {
    local status=0
    wait "$program" || status=$?
    [[ $status == "$1" ]] || fail "the program ended with status $status: $(<errors.txt)"
}

# The editor is used only once it has the focus, so that its events cannot overtake the view's.
click_editor() { xdotool windowactivate --sync "$editor" mousemove --window "$editor" "$1" "$2" click 1 sleep 0.3; }

# choose_tool PLACE, counted from 0 along the tool bar
choose_tool() {
    local WIDTH
    eval "$(xdotool getwindowgeometry --shell "$editor" | grep WIDTH)"
    click_editor $((WIDTH / 2 + 38 * ($1 - 5))) 93
}

type_position() {
    click_editor 80 32
    xdotool key ctrl+a type "$1"
    xdotool key Return
}

# drag BUTTON X Y [X Y]...
drag() {
    local button=$1
    xdotool mousemove --window "$view" "$2" "$3" mousedown "$button"
    for ((i = 4; i < $#; i += 2)); do
        xdotool sleep 0.05 mousemove --window "$view" "${@:i:2}"
    done
    xdotool mouseup "$button" sleep 0.3
}

differs() { [[ -s $output ]] && ! cmp -s last.obj "$output"; }
shell() { sed -n "/^o $1/,/^f/p" "$2"; }

# changes SHELL WHAT: the next save changes that shell and not the other.
changes() {
    eventually "$2 is saved" differs
    local name changed=()
    for name in left right; do
        cmp -s <(shell "$name" last.obj) <(shell "$name" "$output") || changed+=("$name")
    done
    [[ ${changed[*]} == "$1" ]] || fail "$2 changed: ${changed[*]}"
    cp "$output" last.obj
}

openbox >/dev/null 2>&1 &
eventually 'the window manager starts' wmctrl -m

echo "somebody's work" >shells-uvzarel.obj
start shells-uvzarel-2.obj
grep -q '^island 1: 96 polygons' said.txt && grep -q "saving to $output" said.txt || fail "it said: $(<said.txt)"

choose_tool 1
drag 1 100 120 100 160 110 200 100 240
changes left 'a painted stroke'

drag 2 100 250 200 250 360 250
xdotool mousemove --window "$view" 400 250 click 1
changes left 'a quick click where the pan has put the left shell'

type_position 200
changes 'left right' 'a typed position'
[[ $(box "$output") == '2.000000 '* ]] || fail "typed 200 % and got $(box "$output")"

# The field still has the focus when the key goes down, and must not take it for a digit.
xdotool mousemove --window "$view" 360 250 keydown 1 sleep 0.1
drag 1 360 250 200 250 100 250
xdotool keyup 1
click_editor 80 57
xdotool key Return sleep 0.3
choose_tool 9
xdotool mousemove --window "$view" 400 250 click 1
changes right 'a transfer after panning back with the key'

# Closing the view ends a stroke that is under way, and the stroke counts for nothing.
choose_tool 1
xdotool mousemove --window "$view" 100 200 mousedown 1 sleep 0.3
wmctrl -ic "$view"
wmctrl -ic "$editor"
ends_with 0
xdotool mouseup 1
cmp last.obj "$output"
[[ $(<shells-uvzarel.obj) == "somebody's work" ]] || fail 'an existing file was replaced'

for signal in INT TERM; do
    start "$signal.obj" -o "$signal.obj" --islands 1
    type_position 300
    changes right "an edit before SIG$signal"
    rm "$output"
    kill -s "$signal" "$program"
    ends_with 0
    cmp last.obj "$output"
done

mkdir fleeting
start fleeting/out.obj -o fleeting/out.obj
rmdir fleeting
type_position 400
eventually 'a failed save is shown' window 'not saved'
mkdir fleeting
kill "$program"
ends_with 1
[[ $(box "$output") == '4.000000 '* ]] || fail 'the save was not tried again on exit'
