#!/usr/bin/env bash
# Builds Grainfall for 64-bit Windows; see usage below.
set -euo pipefail
cd "$(dirname "$0")"
. tools/packages.sh

case ${1:-} in
    -h|--help)
        cat <<'USAGE'
Usage: ./windows.sh [OPTIONS...]   OPTIONS go to CMake's configure step

Builds Grainfall for 64-bit Windows on Debian 12 or 13, with MinGW-w64 and
SDL2 built from Debian's own source (once; kept in ~/.cache/grainfall),
and packs what Windows users get: build-windows/grainfall-<version>-win64.zip
USAGE
        exit 0 ;;
esac

need_packages "${WINDOWS_PACKAGES[@]}"
sdl2=$(tools/sdl2.sh windows)
cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/x86_64-w64-mingw32.cmake \
    -DCMAKE_FIND_ROOT_PATH="$sdl2" "$@"
cmake --build build-windows -j "$(nproc)"
(cd build-windows && cpack -G ZIP)
