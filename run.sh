#!/usr/bin/env bash
# Builds Grainfall and runs it. Without a display it runs it for a while on a
# virtual X display, saves a screenshot, and closes the window as a user would.
set -euo pipefail
cd "$(dirname "$0")"
. tools/packages.sh

need_packages "${BUILD_PACKAGES[@]}"
cmake -S . -B build -DGRAINFALL_TESTS=OFF -DGRAINFALL_BENCH=OFF -DGRAINFALL_TOOLS=ON
cmake --build build -j "$(nproc)"

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
    exec ./build/grainfall
fi

seconds=${GRAINFALL_DEMO_SECONDS:-20}
echo "No display found (neither DISPLAY nor WAYLAND_DISPLAY is set)."
echo "Running Grainfall on a virtual X display for $seconds seconds instead."
need_packages "${WINDOW_PACKAGES[@]}"

display_number=$(( 90 + RANDOM % 60 ))
while [ -e "/tmp/.X${display_number}-lock" ]; do display_number=$((display_number + 1)); done
Xvfb ":$display_number" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
trap 'kill "$xvfb_pid" 2>/dev/null || true' EXIT
export DISPLAY=":$display_number"
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$display_number" ] && break; sleep 0.1; done

./build/grainfall &
program_pid=$!
window=$(./build/tools/xwin/xwin find "Grainfall 5" 20) || { echo "The window did not appear."; exit 1; }
echo "Window $window: $(./build/tools/xwin/xwin info "$window")"
sleep "$seconds"

mkdir -p out
shot="out/grainfall-$(date +%Y%m%d-%H%M%S).png"
./build/tools/xwin/xwin shot "$window" "$shot"
echo "Screenshot saved to $PWD/$shot"

./build/tools/xwin/xwin close "$window"
status=0
wait "$program_pid" || status=$?
echo "Grainfall exited with status $status"
exit "$status"
