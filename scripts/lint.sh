#!/usr/bin/env bash
# Checks the format, the direction of the includes, and clang-tidy's findings.
set -euo pipefail
source "$(dirname "$0")/setup.sh"
cd "$root"

need_packages clang-format clang-tidy
build build
mapfile -t files < <(find source host tests bench -name '*.cpp' -o -name '*.h')
clang-format --dry-run --Werror "${files[@]}"

# may_include FOLDER PATTERN: the project's headers that a folder may include.
may_include() {
    if grep -rn '#include "' "$1" | grep -vE "#include \"($2)/"; then
        echo "$1 may include only $2" >&2
        return 1
    fi
}
may_include host/sdk 'host/sdk'
may_include source 'source|host/sdk'
may_include host/core 'host/(sdk|core)'
may_include host/core/system 'host/(sdk|core/system)'
may_include host/core/mesh 'host/(sdk|core/mesh)'
may_include host/core/obj 'host/(sdk|core/(system|mesh|obj))'
may_include host/core/ui 'host/(sdk|core/(system|mesh|ui))'
may_include host/replay 'host/(sdk|core|replay)'
may_include host/desktop 'host/(sdk|core|desktop)'

# The codec is not our code, and the Windows file is not in this build.
printf '%s\n' "${files[@]}" | grep '\.cpp$' | grep -vE 'png_codec|platform_windows' |
    xargs -P "$(nproc)" -n 1 clang-tidy -p build --quiet 2> >(grep -v 'warnings generated' >&2)
echo "Format and lint are clean."
