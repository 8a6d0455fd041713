#!/usr/bin/env bash
# Builds Grainfall for 64-bit Windows on Debian 12 or 13, with MinGW-w64 and SDL2
# built from Debian's own source, and packs what Windows users get:
#   build-windows/grainfall-<version>-win64.zip
# Further arguments go to CMake's configure step.
set -euo pipefail
cd "$(dirname "$0")"
. tools/packages.sh

need_packages "${WINDOWS_PACKAGES[@]}"
sdl2=$(tools/sdl2.sh windows)
cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/x86_64-w64-mingw32.cmake \
    -DCMAKE_FIND_ROOT_PATH="$sdl2" "$@"
cmake --build build-windows -j "$(nproc)"
(cd build-windows && cpack -G ZIP)
