#!/usr/bin/env bash
# The two programs' command lines, without a display.
source "$(dirname "$0")/support/shell.sh"
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM

replay() {
    printf '%b' "$1" >script.txt
    "$bin/uvzarel-replay" shells.obj script.txt -o "$2"
}

replay '# nothing\ndrag pan 1,1 9,9\n' same.obj
cmp shells.obj same.obj

edit='set 1001 2\nset 1002 0.25\nclick 1004\nset 1005 0.5\nset 1006 0.2\nset 1010 1.5707963267948966\nclick 1004\n'
replay "$edit" edited.obj
[[ $(box edited.obj) == '2.000000 0.750000 0.200000 0.500000' ]] || fail "transformed to $(box edited.obj)"
diff <(grep -v '^vt' shells.obj) <(grep -v '^vt' edited.obj)

# Smoothing moves the points, and puts the box's centre back.
replay "$edit"'click 1011\n' smoothed.obj
! cmp -s edited.obj smoothed.obj || fail 'smoothing changed nothing'
[[ $(box smoothed.obj) == '2.000000 0.750000 '* ]] || fail "smoothed to $(box smoothed.obj)"

[[ $("$bin/uvzarel-replay" shells.obj "$samples/tour.txt" -o tour.obj) == '243 points' ]] || fail 'the tour made no cut'
[[ $(box tour.obj) == '0.500000 0.500000 0.960000 '* && -s before.png && -s after.png ]] || fail 'the tour went astray'

printf 'v 0 0 0\nf 1 1 1\n' >bad.obj
refuses 'script.txt:2: *' replay 'click 1011\nclick 7\n' refused.obj
refuses 'nowhere/out.obj: cannot be written: *' replay '' nowhere/out.obj
refuses 'bad.obj:2: the face has no UVs' "$bin/uvzarel-replay" bad.obj script.txt -o refused.obj
refuses 'none.obj: cannot be read: *' "$bin/uvzarel-replay" none.obj script.txt -o refused.obj
refuses '*--help*' "$bin/uvzarel-replay" shells.obj

refuses '*no display*' "$bin/uvzarel-host" shells.obj -o refused.obj
refuses '*no display*' env DISPLAY=:64999 "$bin/uvzarel-host" shells.obj
refuses 'bad.obj:2: *' "$bin/uvzarel-host" bad.obj
refuses 'island 2 is out of range*' "$bin/uvzarel-host" shells.obj --islands 2
refuses '*excludes*' "$bin/uvzarel-host" shells.obj --islands 0 --corners 1
refuses 'nowhere/out.obj: cannot be written: *' "$bin/uvzarel-host" shells.obj -o nowhere/out.obj
[[ ! -e shells-uvzarel.obj ]] || fail 'a refused start left a file'

mkdir moved
cp "$bin/uvzarel-replay" moved/
refuses 'the module cannot be loaded: *' moved/uvzarel-replay shells.obj script.txt -o refused.obj
cp "$bin/uvzarel.so" moved/
refuses '*string table*' moved/uvzarel-replay shells.obj script.txt -o refused.obj
cp -r "$bin/res" moved/
moved/uvzarel-replay shells.obj script.txt -o moved.obj
