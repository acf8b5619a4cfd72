# Sourced by the tests that drive the desktop host with real pointer and key events. Run them in xvfb-run.
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/shell.sh"
export LSAN_OPTIONS=suppressions=$here/system_leaks.txt:print_suppressions=0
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

# start OUTPUT ARGUMENT..., on shells.obj unless $mesh names another
start() {
    output=$1
    "$bin/uvzarel-host" "${mesh-shells.obj}" "${@:2}" >said.txt 2>errors.txt &
    program=$!
    eventually 'the editor opens' window '^UV Zarel 1.0$'
    eventually 'the view opens' window '^UV Zarel View$'
    editor=$(window '^UV Zarel 1.0$')
    view=$(window '^UV Zarel View$')
    cp "${mesh-shells.obj}" last.obj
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

openbox >/dev/null 2>&1 &
eventually 'the window manager starts' wmctrl -m
