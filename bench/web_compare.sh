#!/usr/bin/env bash
# Times each kernel of the web build under node against the same kernel
# built natively, in this run, alternating: medians in microseconds
# (bench/kernel_times), and the ratio wasm / native per kernel. Needs ./build
# with the benchmarks (as ./test.sh leaves it) and ./build-web (./web.sh build).
set -euo pipefail
cd "$(dirname "$0")/.."
if [ ! -x build/bench/kernel_times ] || [ ! -f build-web/bench/kernel_times.js ]; then
    echo "Build first: ./test.sh (or a build in ./build with the benchmarks, and ./web.sh build)." >&2
    exit 1
fi
rounds=${ROUNDS:-3}
native=$(mktemp)
wasm=$(mktemp)
trap 'rm -f "$native" "$wasm"' EXIT
for _ in $(seq "$rounds"); do
    build/bench/kernel_times >>"$native"
    node --no-experimental-fetch build-web/bench/kernel_times.js >>"$wasm"
done
# The median of the rounds' medians, for the kernels both builds have.
awk -v rounds="$rounds" '
    function median(list,   n, a, i, j, t) {
        n = split(list, a, " ")
        for (i = 1; i <= n; ++i) for (j = i + 1; j <= n; ++j) if (a[j] < a[i]) { t = a[i]; a[i] = a[j]; a[j] = t }
        return n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
    }
    FNR == 1 { file++ }
    { key = $1 " " $2; times[file, key] = times[file, key] " " $3; if (file == 1) order[++n] = key }
    END {
        printf "%-24s %12s %12s %14s\n", "kernel", "native (us)", "wasm (us)", "wasm / native"
        for (i = 1; i <= n; ++i) {
            key = order[i]
            if (!((2, key) in times) || seen[key]++) continue
            a = median(times[1, key]); b = median(times[2, key])
            printf "%-24s %12.1f %12.1f %13.2fx\n", key, a, b, b / a
        }
    }' "$native" "$wasm"
