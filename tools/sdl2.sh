#!/usr/bin/env bash
# Builds SDL2 for another platform from Debian's own source of the version
# this machine's libsdl2-dev has, and prints the folder it is installed in:
#   tools/sdl2.sh windows    the DLL and SDL2main, with MinGW-w64
# Each build is kept outside the work tree, under ~/.cache/grainfall (or
# $XDG_CACHE_HOME/grainfall), named by the SDL2 and compiler versions, and
# used again while both are the same. Everything but the folder's name goes
# to standard error.
set -euo pipefail
tools=$(cd "$(dirname "$0")" && pwd)
target=$1

build_windows() {
    local source=$1 build=$2 prefix=$3
    cmake -S "$source" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$tools/../cmake/x86_64-w64-mingw32.cmake" \
        -DCMAKE_BUILD_TYPE=Release -DSDL_SHARED=ON -DSDL_STATIC=OFF -DSDL_TEST=OFF \
        -DCMAKE_INSTALL_PREFIX="$prefix" >/dev/null
    cmake --build "$build" -j "$(nproc)" >/dev/null
    cmake --install "$build" --strip >/dev/null
}

case $target in
    windows) compiler=mingw-gcc-$(dpkg-query -W -f='${Version}' gcc-mingw-w64-x86-64-posix) ;;
    *) echo "usage: $0 windows" >&2; exit 2 ;;
esac

sdl_version=$(dpkg-query -W -f='${Version}' libsdl2-dev)
cache=${XDG_CACHE_HOME:-$HOME/.cache}/grainfall
prefix=$cache/sdl2-$sdl_version-$target-$compiler
if [ -e "$prefix/.complete" ]; then
    echo "$prefix"
    exit 0
fi

echo "Building SDL2 $sdl_version for $target ($compiler) into $prefix" >&2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$tools/debian-source.sh" libsdl2-dev "$work/source" >&2
source=$(find "$work/source" -mindepth 1 -maxdepth 1 -type d)
"build_$target" "$source" "$work/build" "$work/install"
# Into place whole, so that an interrupted build leaves nothing that looks done.
mkdir -p "$cache"
rm -rf "$prefix"
mv "$work/install" "$prefix"
touch "$prefix/.complete"
echo "$prefix"
