#!/usr/bin/env bash
# Builds Grainfall and runs it; see usage below.
set -euo pipefail
cd "$(dirname "$0")"
. tools/packages.sh
. tools/steps.sh

usage() {
    cat <<'USAGE'
Usage: ./run.sh [--help]

Installs the Debian packages Grainfall needs (as root, or through sudo),
builds it in build/ and runs it. With a display (DISPLAY or WAYLAND_DISPLAY
set) it opens the window: the pile comes to rest after about 5 to 20 s;
close the window to end. Without one it runs Grainfall for 20 s on a
virtual X display, saves a screenshot under out/ and closes the window as a
user would (GRAINFALL_DEMO_SECONDS changes the 20).

What each step prints goes to build/run.log.
USAGE
}

case ${1:-} in
    -h|--help) usage; exit 0 ;;
    "") ;;
    *) usage >&2; exit 2 ;;
esac

steps_log build/run.log
echo "Building Grainfall (details in build/run.log)."
install_step "${BUILD_PACKAGES[@]}"
step "Configuring" cmake -S . -B build -DGRAINFALL_TESTS=OFF -DGRAINFALL_BENCH=OFF -DGRAINFALL_TOOLS=ON
step "Building" cmake --build build -j "$(nproc)"

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
    echo "Running build/grainfall: close its window to end it."
    exec ./build/grainfall
fi

seconds=${GRAINFALL_DEMO_SECONDS:-20}
echo "No display found (neither DISPLAY nor WAYLAND_DISPLAY is set):"
echo "running Grainfall on a virtual X display for $seconds s instead."
install_step "${WINDOW_PACKAGES[@]}"

display_number=$(( 90 + RANDOM % 60 ))
while [ -e "/tmp/.X${display_number}-lock" ]; do display_number=$((display_number + 1)); done
Xvfb ":$display_number" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
trap 'kill "$xvfb_pid" 2>/dev/null || true' EXIT
export DISPLAY=":$display_number"
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$display_number" ] && break; sleep 0.1; done

xwin=./build/tools/xwin/xwin
./build/grainfall &
program_pid=$!
window=$($xwin find "Grainfall 5" 20) || { echo "The window did not appear."; exit 1; }
echo "Window $window: $($xwin info "$window")"
sleep "$seconds"

mkdir -p out
shot="out/grainfall-$(date +%Y%m%d-%H%M%S).png"
$xwin shot "$window" "$shot"
echo "Screenshot saved to $PWD/$shot"

$xwin close "$window"
status=0
wait "$program_pid" || status=$?
echo "Grainfall exited with status $status."
exit "$status"
