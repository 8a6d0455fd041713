#!/usr/bin/env bash
# The share of a processor the browser takes for the page, shown and hidden,
# falling and at rest (bench/page_cpu.mjs says how it is read), for this
# build's site and, if given, another, in each engine:
#   bench/page_cpu.sh [BASELINE_SITE]
# BASELINE_SITE is another build's site (./web.sh build at another commit,
# say), run after this one on each engine. Needs ./build with the
# benchmarks, ./build-web and the browser test's drivers, as ./test.sh
# leaves them.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ ! -f build/CMakeCache.txt ] || [ ! -d build-web/site ] || [ ! -d tests/browser/node_modules ]; then
    echo "Build first: ./test.sh (or ./build with the tests and benchmarks, ./web.sh build, npm ci in tests/browser)." >&2
    exit 1
fi
cmake --build build -j "$(nproc)" --target passes_to_rest >/dev/null
./web.sh build >/dev/null

passes=$(build/bench/passes_to_rest | awk '{ print $2 }')
sites=(this=build-web/site)
[ -n "${1:-}" ] && sites+=(baseline="$1")
echo "Processor: $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//'), $(nproc) cores"
echo "engine site: % of a core shown falling, hidden falling, shown at rest, hidden at rest"
node bench/page_cpu.mjs --rest-frame $((passes / 16)) "${sites[@]}"
