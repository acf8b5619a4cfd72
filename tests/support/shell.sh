# Sourced by the tests that run the programs. Their one argument is the folder of the programs.
set -euo pipefail
bin=$(cd "$1" && pwd)
samples=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../samples" && pwd)
scratch=$(mktemp -d)
trap 'jobs -p | xargs -r kill -KILL 2>/dev/null; rm -rf "$scratch"' EXIT
cd "$scratch"
cp "$samples/shells.obj" .

fail() {
    echo "FAILED: $*" >&2
    exit 1
}

# refuses PATTERN COMMAND...: the command says one matching line, ends with status 1, and writes no mesh.
refuses() {
    local pattern=$1 status=0
    shift
    "$@" >said.txt 2>&1 || status=$?
    [[ $status == 1 && $(wc -l <said.txt) == 1 && $(<said.txt) == $pattern && ! -e refused.obj ]] ||
        fail "$* ended with status $status and said: $(<said.txt)"
}

# box FILE: the centre and the size of the file's UVs, to six places.
box() {
    awk '$1 == "vt" {
             for (i = 2; i <= 3; ++i) {
                 if (!n || $i < low[i]) low[i] = $i
                 if (!n || $i > high[i]) high[i] = $i
             }
             ++n
         }
         END { printf "%.6f %.6f %.6f %.6f\n", (low[2] + high[2]) / 2, (low[3] + high[3]) / 2,
                                               high[2] - low[2], high[3] - low[3] }' "$1"
}
