#!/usr/bin/env bash
# Builds and runs every test: the unit tests, the real program headless and in
# a window on a virtual X display, and then the same suite once more built
# with AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")"
. tools/packages.sh

need_packages "${BUILD_PACKAGES[@]}" "${WINDOW_PACKAGES[@]}" libgtest-dev libbenchmark-dev \
    valgrind clang-tidy cppcheck

jobs=$(nproc)
cmake -S . -B build -DGRAINFALL_TESTS=ON -DGRAINFALL_BENCH=ON
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

cmake -S . -B build-sanitize -DGRAINFALL_TESTS=ON -DGRAINFALL_SANITIZE=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGRAINFALL_BENCH=OFF
cmake --build build-sanitize -j "$jobs"
# Leak checking is on (ASan's default on Linux); any finding fails its test.
# The seeded run is cut to its first 2000 sweeps here: the whole run takes
# most of an hour under the sanitizers and is checked in full above. The
# static checks look at the sources, which are the same.
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
GRAINFALL_SEEDED_SWEEPS=2000 \
    ctest --test-dir build-sanitize --output-on-failure -j "$jobs" -LE static
