#!/usr/bin/env bash
# Builds and runs every test, in stages; see usage below, and
# docs/testing.md for what each stage checks.
set -euo pipefail
cd "$(dirname "$0")"
. tools/packages.sh

jobs=$(nproc)
times=()
# Everything the run prints goes to the terminal and to this log.
LOG=build-logs/test.log
# The stage under way, named where it fails.
running_stage=
said_how_it_ended() {
    local status=$?
    [ "$status" -eq 0 ] || [ -z "$running_stage" ] ||
        echo "=== $running_stage: FAILED (status $status); all it printed is above and in $PWD/$LOG"
    exec >&- 2>&-
    wait "$log_writer" 2>/dev/null || true
}
stage() {
    local name=$1 start=$SECONDS
    shift
    echo "=== $name"
    running_stage=$name
    "$@"
    running_stage=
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

# Builds one target of the first stage's folder, with the further configure
# options after it; configures the folder as the first stage does if that
# stage has not run.
native_target() {
    local target=$1
    shift
    if [ -e build/CMakeCache.txt ]; then
        cmake -S . -B build "$@"
    else
        cmake -S . -B build -DGRAINFALL_WARNINGS_AS_ERRORS=ON -DGRAINFALL_TESTS=ON "$@"
    fi
    cmake --build build -j "$jobs" --target "$target"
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
    native_target wine_test -DGRAINFALL_WINDOWS_BUILD="$PWD/build-windows"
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
    native_target frame_judge
    node --test tests/browser/pacing.test.mjs
    # One file at a time: the browsers of two would share the processor.
    local file
    for file in tests/browser/browser.test.mjs tests/browser/kept.test.mjs; do
        GRAINFALL_SITE="$PWD/build-web/site" GRAINFALL_FRAME_JUDGE="$PWD/build/tests/frame_judge" node --test "$file"
    done
}

# The stages: number, name, what runs them, the packages they need.
NATIVE=("${BUILD_PACKAGES[@]}" "${WINDOW_PACKAGES[@]}" "${TEST_PACKAGES[@]}")
STAGES=(1 2 3 4 5 6 7)
NAMES=("" "GCC: everything" "GCC with the sanitizers" "Clang: unit and kernel tests"
       "no vector kernels: unit and kernel tests" "arm64 under qemu-user: kernel tests"
       "Windows under Wine: tests, zip, program" "web: kernel tests, the page in three engines")
SUITES=("" gcc_suite sanitized_suite clang_suite plain_suite arm64_suite windows_suite web_suite)
stage_packages() {
    case $1 in
        1|2|4) echo "${NATIVE[@]}" ;;
        3) echo "${NATIVE[@]}" "${CLANG_PACKAGES[@]}" ;;
        5) echo "${BUILD_PACKAGES[@]}" "${ARM64_PACKAGES[@]}" ;;
        6) echo "${NATIVE[@]}" "${WINDOWS_PACKAGES[@]}" "${WINE_PACKAGES[@]}" ;;
        7) echo "${NATIVE[@]}" "${WEB_PACKAGES[@]}" "${BROWSER_PACKAGES[@]}" ;;
    esac
}

usage() {
    cat <<USAGE
Usage: ./test.sh [STAGE...]   every stage, or only those named, in their order
       ./test.sh --help

Installs the Debian packages the stages need (as root, or through sudo),
builds and runs every test, and exits non-zero on any failure. Every build
stops at any compiler warning. The stages:
USAGE
    local n
    for n in "${STAGES[@]}"; do printf '  %s  %s\n' "$n" "${NAMES[n]}"; done
    echo "What each checks: docs/testing.md."
}

case ${1:-} in
    -h|--help) usage; exit 0 ;;
esac
chosen=("$@")
[ ${#chosen[@]} -gt 0 ] || chosen=("${STAGES[@]}")
packages=()
for n in "${chosen[@]}"; do
    [[ $n =~ ^[1-7]$ ]] || { usage >&2; exit 2; }
    read -r -a more <<<"$(stage_packages "$n")"
    packages+=("${more[@]}")
done
mkdir -p "$(dirname "$LOG")"
exec > >(tee "$LOG") 2>&1
log_writer=$!
trap said_how_it_ended EXIT
need_packages "${packages[@]}"
# The browser test's driver comes from npm: Debian's, unless there is one.
[[ " ${chosen[*]} " != *" 7 "* ]] || command -v npm >/dev/null || need_packages npm

for n in "${chosen[@]}"; do
    stage "$n. ${NAMES[n]}" "${SUITES[n]}"
done

echo "=== All stages passed"
printf '%s\n' "${times[@]}"
