# Sourced by the other scripts: installing packages and building. Progress goes to standard error.

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# Installs those of the named Debian packages that are missing.
need_packages() {
    local package missing=() as_root=()
    for package in "$@"; do
        [[ $(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null) == installed ]] || missing+=("$package")
    done
    ((${#missing[@]})) || return 0
    echo "Installing: ${missing[*]}" >&2
    ((EUID == 0)) || as_root=(sudo)
    "${as_root[@]}" apt-get update -qq >&2
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
        apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2
}

# build FOLDER [CMAKE OPTION...]
build() {
    local folder=$1
    shift
    need_packages g++ cmake ninja-build libeigen3-dev libstb-dev libcli11-dev libgtest-dev libbenchmark-dev \
        qt6-base-dev qt6-qpa-plugins libgl-dev libx11-dev fonts-dejavu-core
    if [[ ! -f $folder/build.ninja && ! -f $folder/Makefile ]]; then
        cmake -S "$root" -B "$folder" -G Ninja -DCMAKE_BUILD_TYPE=Release --log-level=WARNING "$@" >&2
    fi
    local log=$folder/build.log
    if [[ -t 2 ]]; then
        cmake --build "$folder" --parallel "$(nproc)" >&2
    elif ! cmake --build "$folder" --parallel "$(nproc)" >"$log" 2>&1; then
        cat "$log" >&2
        return 1
    fi
}

# run_tests FOLDER [CTEST OPTION...]
run_tests() {
    need_packages xvfb xauth xdotool openbox wmctrl x11-utils
    ctest --test-dir "$1" --output-on-failure --no-tests=error --parallel "$(nproc)" "${@:2}"
}
