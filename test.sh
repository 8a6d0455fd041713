#!/usr/bin/env bash
# Builds and runs every test, in stages:
#   1. everything built with GCC: the unit tests, the kernels against the
#      oracle, the real program headless and in a window on a virtual X
#      display, the static checks, what is installed and the Debian package;
#   2. the same built with AddressSanitizer and UndefinedBehaviorSanitizer;
#   3. everything built with Clang, and its unit and kernel tests;
#   4. a build without vector kernels, as a compiler without GCC's vector
#      extensions makes it, and its unit and kernel tests;
#   5. the kernel tests cross-built for 64-bit ARM, run under qemu-user;
#   6. the Windows build, cross-built with MinGW-w64 by ./windows.sh: its
#      kernel, presentation-layer and loop tests and its zip under Wine, and
#      the program under Wine in a window on a virtual X display;
#   7. the web build, with Emscripten by ./web.sh: its kernel tests in
#      WebAssembly under node, and the page in Chromium, Firefox and WebKitGTK.
# Every build stops at any compiler warning. Prints each stage's time at the end.
set -euo pipefail
cd "$(dirname "$0")"
. tools/packages.sh

need_packages "${BUILD_PACKAGES[@]}" "${WINDOW_PACKAGES[@]}" "${TEST_PACKAGES[@]}" \
    "${WINDOWS_PACKAGES[@]}" "${WINE_PACKAGES[@]}" "${WEB_PACKAGES[@]}" "${BROWSER_PACKAGES[@]}"
# The browser test's driver comes from npm: Debian's, unless there is one.
command -v npm >/dev/null || need_packages npm

jobs=$(nproc)
times=()
stage() {
    local name=$1 start=$SECONDS
    shift
    echo "=== $name"
    "$@"
    times+=("$(printf '%-46s %4d s' "$name" $((SECONDS - start)))")
    echo "=== $name: passed in $((SECONDS - start)) s"  # also in the log of a run that fails later
}

# Builds in folder $1 with the further configure options after it.
build() {
    local dir=$1
    shift
    cmake -S . -B "$dir" -DGRAINFALL_WARNINGS_AS_ERRORS=ON "$@"
    cmake --build "$dir" -j "$jobs"
}

gcc_suite() {
    build build -DGRAINFALL_TESTS=ON -DGRAINFALL_BENCH=ON -DGRAINFALL_TOOLS=ON
    ctest --test-dir build --output-on-failure -j "$jobs" -LE windows
}

# Leak checking is on (ASan's default on Linux); any finding fails its test.
# The seeded run is cut to its first 2000 sweeps here: the whole run takes
# most of an hour under the sanitizers and is checked in full above. The
# static checks look at the sources, which are the same, and the install
# checks package the build above.
sanitized_suite() {
    build build-sanitize -DGRAINFALL_TESTS=ON -DGRAINFALL_SANITIZE=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DGRAINFALL_BENCH=OFF
    ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    GRAINFALL_SEEDED_SWEEPS=2000 \
        ctest --test-dir build-sanitize --output-on-failure -j "$jobs" -LE 'static|install'
}

# Clang compiles the vector kernels its own way: the whole seeded run again.
clang_suite() {
    CXX=clang++ build build-clang -DGRAINFALL_TESTS=ON -DGRAINFALL_BENCH=ON -DGRAINFALL_TOOLS=ON
    ctest --test-dir build-clang --output-on-failure -j "$jobs" -L 'unit|kernels'
}

# The plain walks are the same code as in the first build, where the whole
# seeded run checks them; here it is the choice among them that is new.
plain_suite() {
    build build-plain -DGRAINFALL_TESTS=ON -DGRAINFALL_VECTOR_KERNELS=OFF
    GRAINFALL_SEEDED_SWEEPS=2000 ctest --test-dir build-plain --output-on-failure -j "$jobs" -L 'unit|kernels'
}

# No SDL for arm64 here (that would take a foreign architecture), so the
# kernels and their tests alone; GoogleTest is built from Debian's sources.
arm64_suite() {
    build build-arm64 -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake -DGRAINFALL_PROGRAM=OFF \
        -DGRAINFALL_TESTS=ON
    GRAINFALL_SEEDED_SWEEPS=2000 ctest --test-dir build-arm64 --output-on-failure -j "$jobs"
}

# The seeded run cut as for arm64. The Wine tests of the program are native:
# they run in the first build, pointed at this one, one at a time, since they
# share the Windows build's Wine prefix.
windows_suite() {
    ./windows.sh -DGRAINFALL_WARNINGS_AS_ERRORS=ON -DGRAINFALL_TESTS=ON
    GRAINFALL_SEEDED_SWEEPS=2000 ctest --test-dir build-windows --output-on-failure -j "$jobs"
    cmake -S . -B build -DGRAINFALL_WINDOWS_BUILD="$PWD/build-windows"
    cmake --build build -j "$jobs" --target wine_test
    ctest --test-dir build --output-on-failure -L windows
}

# The seeded run cut as for arm64. The page is judged against the frames of
# the native oracle, by the first build's frame judge.
web_suite() {
    ./web.sh build -DGRAINFALL_WARNINGS_AS_ERRORS=ON -DGRAINFALL_TESTS=ON
    GRAINFALL_SEEDED_SWEEPS=2000 ctest --test-dir build-web --output-on-failure -j "$jobs"
    # npm trusts the system's certificate authorities too, as apt does.
    (cd tests/browser &&
        NODE_EXTRA_CA_CERTS=${NODE_EXTRA_CA_CERTS:-/etc/ssl/certs/ca-certificates.crt} npm ci --no-audit --no-fund)
    GRAINFALL_SITE="$PWD/build-web/site" GRAINFALL_FRAME_JUDGE="$PWD/build/tests/frame_judge" \
        node --test tests/browser/browser.test.mjs
}

stage "1. GCC: everything" gcc_suite
stage "2. GCC with the sanitizers" sanitized_suite
stage "3. Clang: unit and kernel tests" clang_suite
stage "4. no vector kernels: unit and kernel tests" plain_suite
stage "5. arm64 under qemu-user: kernel tests" arm64_suite
stage "6. Windows under Wine: tests, zip, program" windows_suite
stage "7. web: kernel tests, the page in three engines" web_suite

echo "=== All stages passed"
printf '%s\n' "${times[@]}"
