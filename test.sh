#!/usr/bin/env bash
# Installs what is missing, builds, and runs the tests. Arguments go to CTest.
set -euo pipefail
source "$(dirname "$0")/scripts/setup.sh"

build "$root/build"
run_tests "$root/build" "$@"
