#!/usr/bin/env bash
# clang-tidy and cppcheck over src/, with the configurations checked in at
# the top (.clang-tidy) and in tools/cppcheck.supp. Any finding fails.
# Usage: tools/static_checks.sh BUILD_DIR   (a build with compile_commands.json)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:?usage: static_checks.sh BUILD_DIR}
cd "$root"
sources=(src/sdl/*.cpp src/kernels/*.cpp src/kernels/targets/*.cpp src/sim/*.cpp)
# GCC builds in its default C++17 and CMake then adds no -std flag; clang's
# default is older, so tell it.
clang-tidy -p "$build" --quiet --extra-arg=-std=c++17 "${sources[@]}"
cppcheck --enable=warning,style,performance,portability --std=c++17 --inline-suppr \
    --suppressions-list=tools/cppcheck.supp --error-exitcode=1 --quiet -I src/sdl -I src/kernels -I src/sim src/
echo "static checks: clean"
