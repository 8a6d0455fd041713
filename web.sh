#!/usr/bin/env bash
# Builds Grainfall for the browser on Debian 12 or 13, with Emscripten and SDL2
# built from Debian's own source, into build-web/site/ (the page, the
# program, its icons, manifest and service worker: a static site), then
# serves it on http://127.0.0.1:8000/ until interrupted.
#   ./web.sh [--port N]          build and serve
#   ./web.sh build [OPTIONS...]  build only; OPTIONS go to CMake's configure step
set -euo pipefail
cd "$(dirname "$0")"
. tools/packages.sh

port=8000
serve=yes
configure=()
while [ $# -gt 0 ]; do
    case $1 in
        build) serve=no ;;
        --port) port=${2:?--port needs a number}; shift ;;
        *) configure+=("$1") ;;
    esac
    shift
done

need_packages "${WEB_PACKAGES[@]}"
# Emscripten's own JavaScript modules are Debian's; a node not from Debian
# does not look there.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
sdl2=$(tools/sdl2.sh web)
emcmake cmake -S . -B build-web -DCMAKE_FIND_ROOT_PATH="$sdl2" "${configure[@]}"
cmake --build build-web -j "$(nproc)"

if [ "$serve" = yes ]; then
    echo "Serving build-web/site on http://127.0.0.1:$port/ (Ctrl-C stops it)"
    exec node tools/serve.mjs build-web/site "$port"
fi
