#!/usr/bin/env bash
# Times the real program headless (SDL's dummy video driver with the software
# renderer) against the same program built with the plain row-by-row sweep
# and paint, both in this run. Each runs until the frame of the pile at rest
# has been presented; a preloaded probe times every frame the program uploads.
# Prints passes per second and the time to that frame for both, and ratios.
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/packages.sh
. bench/native_rest.sh
need_packages "${BUILD_PACKAGES[@]}"

rounds=${ROUNDS:-2}
for variant in fast baseline; do
    flag=OFF
    [ "$variant" = baseline ] && flag=ON
    cmake -S . -B "build-compare/$variant" -DCMAKE_BUILD_TYPE=Release -DGRAINFALL_TESTS=OFF \
        -DGRAINFALL_BENCH=OFF -DGRAINFALL_STRAIGHTFORWARD=$flag >/dev/null
    cmake --build "build-compare/$variant" -j "$(nproc)" --target grainfall sdl_probe >/dev/null
done

printf '%-6s %-9s %18s %16s\n' round build "time to rest (s)" "passes/s"
for round in $(seq "$rounds"); do
    read -r fast_rest fast_pps < <(run_to_rest build-compare/fast)
    read -r base_rest base_pps < <(run_to_rest build-compare/baseline)
    printf '%-6s %-9s %18s %16s\n' "$round" fast "$fast_rest" "$fast_pps" "$round" baseline "$base_rest" "$base_pps"
    awk -v fr="$fast_rest" -v br="$base_rest" -v fp="$fast_pps" -v bp="$base_pps" \
        'BEGIN { printf "%-6s ratios    %17.2fx %15.2fx\n", "", br / fr, fp / bp }'
done
