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
    *) echo "./run.sh: unknown option '$1' (./run.sh --help says what it takes)" >&2; exit 2 ;;
esac
seconds=${GRAINFALL_DEMO_SECONDS:-20}
if ! [[ $seconds =~ ^[0-9]+$ ]] || [ $((10#$seconds)) -eq 0 ]; then
    echo "./run.sh: GRAINFALL_DEMO_SECONDS must be a whole number of seconds above 0, not '$seconds'" >&2
    exit 2
fi
seconds=$((10#$seconds))

# A display that no server answers is no display, whatever its form: a local
# X display, a remote one (ssh -X) or one of a session that has gone. X is
# asked (xwin answers, once it is built; a display that does not answer at all
# is given 5 s); Wayland's socket lies in XDG_RUNTIME_DIR.
display_answers() {
    if [ -n "${WAYLAND_DISPLAY:-}" ]; then
        local socket=$WAYLAND_DISPLAY
        [[ $socket == /* ]] || socket=${XDG_RUNTIME_DIR:-/nonexistent}/$socket
        [ -S "$socket" ] && return 0
    fi
    [ -n "${DISPLAY:-}" ] || return 1
    timeout 5 ./build/tools/xwin/xwin answers 2>/dev/null
}

steps_log build/run.log
echo "Building Grainfall (details in build/run.log)."
install_step "${BUILD_PACKAGES[@]}"
step "Configuring" cmake -S . -B build -DGRAINFALL_TESTS=OFF -DGRAINFALL_BENCH=OFF -DGRAINFALL_TOOLS=ON
step "Building" cmake --build build -j "$(nproc)"

if display_answers; then
    echo "Running build/grainfall: close its window to end it."
    exec ./build/grainfall
fi

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    echo "No display answers at${DISPLAY:+ DISPLAY=$DISPLAY}${WAYLAND_DISPLAY:+ WAYLAND_DISPLAY=$WAYLAND_DISPLAY}:"
else
    echo "No display found (neither DISPLAY nor WAYLAND_DISPLAY is set):"
fi
echo "running Grainfall on a virtual X display for $seconds s instead."
unset WAYLAND_DISPLAY
install_step "${WINDOW_PACKAGES[@]}"

display_number=$(( 90 + RANDOM % 60 ))
while [ -e "/tmp/.X${display_number}-lock" ]; do display_number=$((display_number + 1)); done
# Nothing started here outlives the script, however it ends. Each runs in
# a session of its own, so that Ctrl-C reaches the script alone, which ends
# the program before its display.
program_pid=
stop_all() {
    if [ -n "$program_pid" ]; then
        kill "$program_pid" 2>/dev/null || true  # SDL takes it for closing the window
        wait "$program_pid" 2>/dev/null || true
    fi
    kill "$xvfb_pid" 2>/dev/null || true
    wait 2>/dev/null || true
}
setsid Xvfb ":$display_number" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
trap stop_all EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
export DISPLAY=":$display_number"
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$display_number" ] && break; sleep 0.1; done

xwin=./build/tools/xwin/xwin
setsid ./build/grainfall &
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
program_pid=
echo "Grainfall exited with status $status."
exit "$status"
