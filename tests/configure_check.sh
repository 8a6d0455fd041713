#!/usr/bin/env bash
# Configures and builds the project as it is found on machines that have
# some of what it can use and lack the rest: each case hides what such a
# machine lacks (in a mount namespace of its own, from this machine's
# packages) and must configure and build, saying what it left out and how
# to get it; or, where what it lacks is needed, stop with one line that
# says so.
#   tests/configure_check.sh SOURCE_DIR
# Needs root or user namespaces (unshare); exits 77 (skipped) without.
set -uo pipefail
source=$(cd "${1:?usage: configure_check.sh SOURCE_DIR}" && pwd)
. "$(dirname "$0")/check_support.sh"

arm64=(-DCMAKE_TOOLCHAIN_FILE="$source/cmake/aarch64-linux-gnu.cmake")
alone="or -DGRAINFALL_PROGRAM=OFF for the kernels and their tests alone"
# name | what the machine lacks | configure options | what configuring says | builds (yes) or stops (no)
CASES=(
    "GoogleTest without SIMDe|/usr/include/simde||the AVX-512 kernels' tests on a processor without AVX-512 (need SIMDe: apt-get install libsimde-dev)|yes"
    "an arm64 cross build without qemu-user|/usr/bin/qemu-aarch64|${arm64[*]} -DGRAINFALL_PROGRAM=OFF|the tests (need qemu-user to run them: apt-get install qemu-user)|yes"
    "no SDL2|/usr/lib/$(gcc -dumpmachine)/cmake/SDL2||Grainfall: need SDL2: apt-get install libsdl2-dev, $alone|no"
    "an arm64 cross build without SDL2 for arm64|/usr/lib/aarch64-linux-gnu/cmake/SDL2|${arm64[*]}|Grainfall: need SDL2: dpkg --add-architecture arm64 && apt-get update && apt-get install libsdl2-dev:arm64, $alone|no"
)

# Runs a command line where `hidden` (a space-separated list) is not there:
# an empty folder or an empty file over each that exists.
without() {
    local hidden=$1
    shift
    "${namespace[@]}" bash -c '
        empty=$1; shift; hidden=$1; shift
        mkdir -p "$empty/folder" && : >"$empty/file"
        for path in $hidden; do
            if [ -d "$path" ]; then mount --bind "$empty/folder" "$path"
            elif [ -e "$path" ]; then mount --bind "$empty/file" "$path"
            fi || exit 70
        done
        exec "$@"' bash "$work/empty" "$hidden" "$@"
}

namespace=(unshare --mount --propagation private)
[ "$(id -u)" -eq 0 ] || namespace=(unshare --map-root-user --mount --propagation private)
if ! "${namespace[@]}" true 2>/dev/null; then
    echo "SKIP: no mount namespace here (${namespace[*]}), in which to hide what a machine lacks"
    exit 77
fi

# The configuration's message: for a build that stops, the lines of its error
# joined (CMake wraps them), else what it left out.
said() {
    if [ "$2" = no ]; then
        sed -n '/^CMake Error/,/^Call Stack\|^$/p' "$1" | sed 1d | grep -v '^Call Stack' | sed 's/^ *//' |
            tr '\n' ' ' | sed 's/ *$//'
    else
        grep '^-- Grainfall: ' "$1"
    fi
}

for entry in "${CASES[@]}"; do
    IFS='|' read -r name hidden options expected builds <<<"$entry"
    echo "--- $name"
    build=$work/build-${#name}-$RANDOM
    read -r -a configure <<<"$options"
    without "$hidden" cmake -S "$source" -B "$build" -DGRAINFALL_WARNINGS_AS_ERRORS=ON "${configure[@]}" \
        >"$work/out" 2>&1
    status=$?
    message=$(said "$work/out" "$builds")
    [ "$status" -ne 70 ] || { fail "$name: could not hide $hidden"; continue; }
    if [ "$builds" = yes ]; then
        [ "$status" -eq 0 ] || { fail "$name: configuring failed:"$'\n'"$(tail -n 20 "$work/out")"; continue; }
        grep -qF -- "$expected" <<<"$message" || fail "$name: expected \"$expected\" among what was left out, found: $message"
        without "$hidden" cmake --build "$build" -j "$(nproc)" >"$work/out" 2>&1 ||
            fail "$name: the build failed:"$'\n'"$(tail -n 20 "$work/out")"
    else
        [ "$status" -ne 0 ] || { fail "$name: configuring went on without what it needs"; continue; }
        [ "$message" = "$expected" ] || fail "$name: expected the one message \"$expected\", found: $message"
    fi
    rm -rf "$build"
done

finish "configure as found: all ${#CASES[@]} cases as expected"
