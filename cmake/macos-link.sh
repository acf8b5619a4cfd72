#!/usr/bin/env bash
# macos-link.sh PROCESSOR ZIG ARGUMENT...: stands in for the link command of the macOS module.
# Zig's own linker exports every symbol, hidden or not. So it runs only to build the C++ runtime and to
# say where that lies, and LLVM's linker then makes the library with its one export.
set -euo pipefail
processor=$1 zig=$2
inputs=()
while (($#)); do
    case $1 in
    -o) output=$2 ;;
    *.o | *.a) inputs+=("$1") ;;
    esac
    shift
done

log=$("$zig" c++ -v -target "$processor-macos" -O2 -shared "${inputs[@]}" -o "$output" 2>&1) || {
    echo "$log" >&2
    exit 1
}
mapfile -t runtime < <(grep '^zig ld' <<<"$log" | grep -oE '[^ ]+/lib(c\+\+|c\+\+abi|compiler_rt)\.a' | sort -u)
lld -flavor darwin -dylib -arch "${processor/aarch64/arm64}" -platform_version macos 11.7 11.7 -dead_strip \
    -exported_symbol _c4d_main -install_name "@rpath/${output##*/}" -o "$output" \
    "${inputs[@]}" "${runtime[@]}" "$(dirname "$zig")/lib/libc/darwin/libSystem.11.tbd"
