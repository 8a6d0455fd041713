# Sourced by the speed comparisons.
#
# run_to_rest BUILD_FOLDER: runs that build's program headless (SDL's dummy
# video driver with the software renderer) until the frame of the pile at rest
# has been presented; a preloaded probe times every frame the program uploads.
# Prints "SECONDS-TO-REST PASSES-PER-SECOND".
run_to_rest() {
    local dir=$1 log
    log=$(mktemp)
    SDL_VIDEODRIVER=dummy SDL_RENDER_DRIVER=software \
        LD_PRELOAD="$PWD/$dir/tools/sdl_probe/libsdl_probe.so" GRAINFALL_PROBE_FRAMES="$log" \
        "$dir/grainfall" &
    local pid=$!
    # Two frames in a row the same: the first of them shows the pile at rest.
    until awk 'prev == $2 { found = 1 } { prev = $2 } END { exit !found }' "$log" 2>/dev/null; do
        sleep 0.2
    done
    kill -TERM "$pid"
    wait "$pid" || true
    awk 'prev == $2 && !done { rest = before; frames = NR - 1; done = 1 } { before = $1; prev = $2 }
         END { printf "%.3f %.0f\n", rest / 1e9, frames * 16 / (rest / 1e9) }' "$log"
    rm -f "$log"
}
