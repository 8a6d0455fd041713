#!/usr/bin/env bash
# Builds SDL2 for another platform from Debian's own source of the version
# this machine's libsdl2-dev has, and prints the folder it is installed in:
#   tools/sdl2.sh windows    the DLL and SDL2main, with MinGW-w64
#   tools/sdl2.sh web        a static library, with Emscripten
# Each build is kept outside the work tree, under ~/.cache/grainfall (or
# $XDG_CACHE_HOME/grainfall), named by the SDL2 and compiler versions, and
# used again while both are the same. Everything but the folder's name goes
# to standard error.
set -euo pipefail
tools=$(cd "$(dirname "$0")" && pwd)
. "$tools/packages.sh"
target=$1

build_windows() {
    local source=$1 build=$2 prefix=$3
    cmake -S "$source" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$tools/../cmake/x86_64-w64-mingw32.cmake" \
        -DCMAKE_BUILD_TYPE=Release -DSDL_SHARED=ON -DSDL_STATIC=OFF -DSDL_TEST=OFF \
        -DCMAKE_INSTALL_PREFIX="$prefix" >/dev/null
    cmake --build "$build" -j "$(nproc)" >/dev/null
    cmake --install "$build" --strip >/dev/null
}

# SDL's own configure runs hundreds of checks, each a slow emcc run: instead,
# every source of what SDL_config_emscripten.h turns on is compiled against
# it (what that header turns off compiles to nothing), into one static
# library, with a CMake package file for find_package(SDL2 CONFIG).
WEB_FOLDERS=(. atomic audio audio/disk audio/dummy audio/emscripten cpuinfo dynapi events file
             filesystem/emscripten haptic haptic/dummy joystick joystick/emscripten joystick/virtual libm
             loadso/dlopen locale locale/emscripten misc misc/emscripten power power/emscripten render
             render/opengles2 render/software sensor sensor/dummy stdlib thread thread/generic timer
             timer/unix video video/emscripten video/yuv2rgb)

build_web() {
    local source=$1 build=$2 prefix=$3 folder
    mkdir -p "$build" "$prefix/lib" "$prefix/include/SDL2" "$prefix/lib/cmake/SDL2"
    for folder in "${WEB_FOLDERS[@]}"; do printf '%s\n' "$source/src/$folder"/*.c; done |
        xargs -P "$(nproc)" -I{} sh -c 'emcc -O2 -I"$1/include" -c "$2" -o "$3/$(echo "$2" | md5sum | cut -c1-16).o"' \
            sh "$source" {} "$build"
    emar rcs "$prefix/lib/libSDL2.a" "$build"/*.o
    cp "$source"/include/*.h "$prefix/include/SDL2/"
    cp "$source/LICENSE.txt" "$prefix/LICENSE.txt"
    cat >"$prefix/lib/cmake/SDL2/SDL2Config.cmake" <<'CONFIG'
# SDL2 for Emscripten, built by tools/sdl2.sh from Debian's source.
get_filename_component(_sdl2_prefix "${CMAKE_CURRENT_LIST_DIR}/../../.." ABSOLUTE)
if(NOT TARGET SDL2::SDL2)
  add_library(SDL2::SDL2 STATIC IMPORTED)
  set_target_properties(SDL2::SDL2 PROPERTIES
    IMPORTED_LOCATION "${_sdl2_prefix}/lib/libSDL2.a"
    INTERFACE_INCLUDE_DIRECTORIES "${_sdl2_prefix}/include;${_sdl2_prefix}/include/SDL2")
endif()
CONFIG
}

# Each version asked of the package for this machine's own architecture.
case $target in
    windows) compiler=mingw-gcc-$(installed_version gcc-mingw-w64-x86-64-posix) ;;
    web) compiler=emscripten-$(installed_version emscripten) ;;
    *) echo "usage: $0 windows|web" >&2; exit 2 ;;
esac

sdl_version=$(installed_version libsdl2-dev)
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
