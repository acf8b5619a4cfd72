#!/usr/bin/env bash
# Installs what is missing, builds, and starts UV Zarel.
set -euo pipefail
source "$(dirname "$0")/scripts/setup.sh"

build "$root/build"
bin=$root/build/bin

if [[ ${1-} == --help || ${1-} == -h ]]; then
    cat <<'TEXT'
Usage: ./run.sh               open the sample; without a display, play its script
       ./run.sh ARGUMENTS     pass them to uvzarel-host

TEXT
    "$bin/uvzarel-host" --help
    exec "$bin/uvzarel-replay" --help
fi
if (($#)); then
    exec "$bin/uvzarel-host" "$@"
fi

mkdir -p "$root/build/sample"
cd "$root/build/sample"
if [[ -n ${DISPLAY-}${WAYLAND_DISPLAY-} ]]; then
    cp -f "$root/samples/shells.obj" .
    exec "$bin/uvzarel-host" "$PWD/shells.obj"
fi
echo "There is no display, so samples/tour.txt is played on samples/shells.obj instead."
"$bin/uvzarel-replay" "$root/samples/shells.obj" "$root/samples/tour.txt" -o tour.obj
echo "The result is $PWD/tour.obj, beside before.png, after.png and a picture of each step."
