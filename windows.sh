#!/usr/bin/env bash
# Builds Grainfall for 64-bit Windows; see usage below.
set -euo pipefail
cd "$(dirname "$0")"
. tools/packages.sh
. tools/steps.sh

case ${1:-} in
    -h|--help)
        cat <<'USAGE'
Usage: ./windows.sh [OPTIONS...]   OPTIONS go to CMake's configure step

Installs what it needs from Debian (as root, or through sudo), builds
Grainfall for 64-bit Windows on Debian 12 or 13 with MinGW-w64 and SDL2
built from Debian's own source (once; kept in ~/.cache/grainfall), and
packs what Windows users get: build-windows/grainfall-<version>-win64.zip.
What each step prints goes to build-windows/windows.log.
USAGE
        exit 0 ;;
esac

steps_log build-windows/windows.log
echo "Building Grainfall for Windows (details in build-windows/windows.log)."
install_step "${WINDOWS_PACKAGES[@]}"
step_value sdl2 "Building SDL2 for Windows, or finding it built" tools/sdl2.sh windows
step "Configuring" cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/x86_64-w64-mingw32.cmake \
    -DCMAKE_FIND_ROOT_PATH="$sdl2" "$@"
step "Building" cmake --build build-windows -j "$(nproc)"
step "Packing the zip" cmake -E chdir build-windows cpack -G ZIP
zip=$(ls -t build-windows/grainfall-*-win64.zip | head -n 1)
echo "The zip is $PWD/$zip: unzip it anywhere on Windows and run grainfall.exe."
