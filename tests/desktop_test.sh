#!/usr/bin/env bash
# The desktop host's tools, saving and ways of ending.
source "$(dirname "$0")/support/desktop.sh"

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

# Equalising this many quads takes long enough to be interrupted.
awk 'BEGIN {
    n = 401
    for (i = 0; i < n * n; ++i) print "v", i % n, int(i / n), 0 "\nvt", (i % n / n) ^ 2, int(i / n) / n
    for (i = 1; i < n * n - n; ++i) if (i % n) print "f", i "/" i, i + 1 "/" i + 1, i + n + 1 "/" i + n + 1, i + n "/" i + n
}' >large.obj
cp large.obj stopped.obj
mesh=large.obj start stopped.obj -o stopped.obj
choose_tool 4
ticks() { awk '{ print $14 }' "/proc/$program/stat"; }
idle() { [[ $(ticks) == "$(sleep 0.5 && ticks)" ]]; }
has_worked_until() { (($(ticks) >= $1)); }
eventually 'the large mesh is shown' idle
click_editor 520 148
eventually 'equalising starts' has_worked_until $(($(ticks) + 50))
for signal in HUP HUP TERM INT; do
    kill -s "$signal" "$program"
    sleep 0.3
done
kill -s INT "$program" || fail 'it ended before the second SIGINT'
ends_with 130
cmp large.obj stopped.obj
