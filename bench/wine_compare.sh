#!/usr/bin/env bash
# Times the Windows build under Wine against the Linux build, in this run,
# each in a window on a virtual X display with the same SDL renderer: the
# seconds from the start until the window first shows the pile at rest
# (bench/time_to_rest). Needs ./build with the tests and benchmarks (as
# ./test.sh leaves it) and ./build-windows (./windows.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
timer=build/bench/time_to_rest
if [ ! -x "$timer" ] || [ ! -f build-windows/grainfall.exe ]; then
    echo "Build first: ./test.sh (or a build in ./build with the tests and benchmarks, and ./windows.sh)." >&2
    exit 1
fi
wine=(/usr/bin/env WINEPREFIX="$PWD/build-windows/wine" WINEDEBUG=-all "$(command -v wine)" build-windows/grainfall.exe)

rounds=${ROUNDS:-2}
printf '%-6s %-9s %10s %10s %14s\n' round renderer "Linux (s)" "Wine (s)" "Wine / Linux"
for round in $(seq "$rounds"); do
    for renderer in software opengl; do
        linux=$(SDL_VIDEODRIVER=x11 SDL_RENDER_DRIVER=$renderer "$timer" build/grainfall)
        windows=$(SDL_RENDER_DRIVER=$renderer "$timer" "${wine[@]}")
        awk -v r="$round" -v d="$renderer" -v l="$linux" -v w="$windows" \
            'BEGIN { printf "%-6s %-9s %10.2f %10.2f %13.2fx\n", r, d, l, w, w / l }'
    done
done
