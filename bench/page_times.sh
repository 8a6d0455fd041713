#!/usr/bin/env bash
# The page's time to rest in each browser engine, next to the time of the
# same passes alone (WebAssembly under node, and native) and of the native
# program headless, all measured in this run, ROUNDS times (default 2):
#   bench/page_times.sh [BASELINE_SITE]
# BASELINE_SITE is another build's site (./web.sh build at another commit,
# say), timed on each engine in turn with this one: A B in odd rounds, B A in
# even ones. Ends with the medians and their ratios. Needs ./build with the
# tests and the benchmarks (as ./test.sh leaves it), ./build-web (./web.sh
# build) and the browser test's drivers (as ./test.sh leaves them).
set -euo pipefail
cd "$(dirname "$0")/.."
. bench/native_rest.sh

baseline=${1:-}
rounds=${ROUNDS:-2}
if [ ! -f build/CMakeCache.txt ] || [ ! -d build-web/site ] || [ ! -d tests/browser/node_modules ]; then
    echo "Build first: ./test.sh (or ./build with the tests and benchmarks, ./web.sh build, npm ci in tests/browser)." >&2
    exit 1
fi
cmake --build build -j "$(nproc)" --target grainfall sdl_probe passes_to_rest frame_judge >/dev/null
./web.sh build >/dev/null  # with Emscripten's own node modules

sites=(this=build-web/site)
[ -n "$baseline" ] && sites+=(baseline="$baseline")
results=$(mktemp)
trap 'rm -f "$results"' EXIT

for round in $(seq "$rounds"); do
    read -r seconds _ < <(run_to_rest build)
    echo "native-program headless $seconds - - -" | tee -a "$results"
    passes=$(build/bench/passes_to_rest)
    echo "native-passes alone $(awk '{ print $4 }' <<<"$passes") - - -" | tee -a "$results"
    echo "wasm-passes node $(node --no-experimental-fetch build-web/bench/passes_to_rest.js | awk '{ print $4 }') - - -" |
        tee -a "$results"
    order=()
    [ $((round % 2)) -eq 0 ] && order=(--reverse)
    node bench/page_times.mjs --rest-frame $(($(awk '{ print $2 }' <<<"$passes") / 16)) \
        --judge build/tests/frame_judge "${order[@]}" "${sites[@]}" | tee -a "$results"
done

# Medians of the rounds, each page against the wasm passes and the baseline;
# the page's own reports of pictures a second and of a present's and a
# yield's milliseconds.
echo
awk '
    function median(list,   n, a, i, j, t) {
        n = split(list, a, " ")
        for (i = 1; i <= n; ++i) for (j = i + 1; j <= n; ++j) if (a[j] + 0 < a[i] + 0) { t = a[i]; a[i] = a[j]; a[j] = t }
        return n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
    }
    function reported(f, key) { return (f, key) in page ? median(page[f, key]) : "-" }
    { key = $1 " " $2; if (!(key in times)) order[++n] = key; times[key] = times[key] " " $3
      for (f = 4; f <= 6; ++f) if ($f != "-") page[f, key] = page[f, key] " " $f }
    END {
        wasm = median(times["wasm-passes node"])
        printf "%-28s %10s %12s %13s %12s %12s %12s\n", "where", "rest (s)", "x wasm/node", "x baseline",
               "pictures/s", "present ms", "yield ms"
        for (i = 1; i <= n; ++i) {
            key = order[i]; split(key, k, " "); t = median(times[key])
            base = (k[1] " baseline") in times ? median(times[k[1] " baseline"]) : 0
            printf "%-28s %10.2f %12.2fx %12s %12s %12s %12s\n", key, t, t / wasm,
                   base && k[2] != "baseline" ? sprintf("%.2fx", t / base) : "-",
                   reported(4, key), reported(5, key), reported(6, key)
        }
    }' "$results"
