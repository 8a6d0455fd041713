#!/usr/bin/env bash
# The page on a slow phone, in Chromium's device emulation with its CPU slowed
# down four times (bench/phone_times.mjs says what is measured), and
# Lighthouse's mobile scores, for this build's site and, if given, another:
#   bench/phone_times.sh [BASELINE_SITE]
# BASELINE_SITE is another build's site (./web.sh build at another commit,
# say). Needs ./build with the tests and the benchmarks, ./build-web and the
# browser test's drivers, as ./test.sh leaves them; installs Lighthouse
# 12.2.3 here, pinned by bench/package-lock.json.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ ! -f build/CMakeCache.txt ] || [ ! -d build-web/site ] || [ ! -d tests/browser/node_modules ]; then
    echo "Build first: ./test.sh (or ./build with the tests and benchmarks, ./web.sh build, npm ci in tests/browser)." >&2
    exit 1
fi
(cd bench && NODE_EXTRA_CA_CERTS=${NODE_EXTRA_CA_CERTS:-/etc/ssl/certs/ca-certificates.crt} \
    npm ci --no-audit --no-fund >/dev/null)
cmake --build build -j "$(nproc)" --target passes_to_rest >/dev/null
./web.sh build >/dev/null  # with Emscripten's own node modules

# The frame at rest: the passes to rest, presented every 16th.
passes=$(build/bench/passes_to_rest | awk '{ print $2 }')
sites=(this=build-web/site)
[ -n "${1:-}" ] && sites+=(baseline="$1")
echo "Processor: $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//')"
node bench/phone_times.mjs --rest-frame $((passes / 16)) --lighthouse "${sites[@]}"
