#!/usr/bin/env bash
# Times the real program headless (SDL's dummy video driver with the software
# renderer) against a baseline, both built and run in turn in this run:
#   bench/headless_compare.sh             the same program built with the
#                                         plain row-by-row sweep and paint
#   bench/headless_compare.sh REVISION    the program of another commit
# Each runs until the frame of the pile at rest has been presented; a
# preloaded probe times every frame the program uploads. Prints passes per
# second and the time to that frame for both, and ratios (baseline / this).
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/packages.sh
. bench/native_rest.sh
need_packages "${BUILD_PACKAGES[@]}"

revision=${1:-}
rounds=${ROUNDS:-2}
# configure FOLDER SOURCE [OPTIONS...], then build the program and the probe.
configure() {
    local dir=$1 source=$2
    shift 2
    cmake -S "$source" -B "$dir" -DCMAKE_BUILD_TYPE=Release -DGRAINFALL_TESTS=OFF -DGRAINFALL_BENCH=OFF "$@" >/dev/null
    cmake --build "$dir" -j "$(nproc)" --target grainfall sdl_probe >/dev/null
}
configure build-compare/this .
if [ -n "$revision" ]; then
    commit=$(git rev-parse --short "$revision")
    source=build-compare/source-$commit
    if [ ! -d "$source" ]; then
        mkdir -p "$source"
        git archive "$revision" | tar -x -C "$source"
    fi
    baseline=build-compare/baseline-$commit
    configure "$baseline" "$source"
else
    baseline=build-compare/straightforward
    configure "$baseline" . -DGRAINFALL_STRAIGHTFORWARD=ON
fi

printf '%-6s %-9s %18s %16s\n' round build "time to rest (s)" "passes/s"
for round in $(seq "$rounds"); do
    read -r this_rest this_pps < <(run_to_rest build-compare/this)
    read -r base_rest base_pps < <(run_to_rest "$baseline")
    printf '%-6s %-9s %18s %16s\n' "$round" this "$this_rest" "$this_pps" "$round" baseline "$base_rest" "$base_pps"
    awk -v tr="$this_rest" -v br="$base_rest" -v tp="$this_pps" -v bp="$base_pps" \
        'BEGIN { printf "%-6s ratios    %17.2fx %15.2fx\n", "", br / tr, tp / bp }'
done
