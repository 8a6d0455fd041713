#!/usr/bin/env bash
# Builds Grainfall for the browser and serves it; see usage below.
set -euo pipefail
cd "$(dirname "$0")"
. tools/packages.sh
. tools/steps.sh

usage() {
    cat <<'USAGE'
Usage: ./web.sh [--port N] [--host ADDRESS]
                                     build the page, then serve it on
                                     http://127.0.0.1:8000/ (or port N, or
                                     ADDRESS, such as 0.0.0.0 for every one)
       ./web.sh build [OPTIONS...]   build it only; OPTIONS go to CMake's
                                     configure step
       ./web.sh --help

Installs Emscripten and what else it needs from Debian (as root, or through
sudo), builds SDL2 from Debian's own source for the browser (once; kept in
~/.cache/grainfall), and builds the page into build-web/site/: a static
site (the page, the program, its icons, manifest and service worker) that
any web server can serve. What each step prints goes to build-web/web.log.
USAGE
}

wrong() {
    echo "./web.sh: $1 (./web.sh --help says what it takes)" >&2
    exit 2
}

port=8000
host=127.0.0.1
serve=yes
configure=()
if [ "${1:-}" = build ]; then
    serve=no
    shift
    configure=("$@")
    set --
fi
while [ $# -gt 0 ]; do
    case $1 in
        -h|--help) usage; exit 0 ;;
        --port)
            [ $# -ge 2 ] || wrong "--port needs a number"
            [[ $2 =~ ^[0-9]+$ ]] && [ "$((10#$2))" -ge 1 ] && [ "$((10#$2))" -le 65535 ] ||
                wrong "--port takes a port from 1 to 65535, not '$2'"
            port=$((10#$2))
            shift ;;
        --host)
            [ $# -ge 2 ] && [ -n "$2" ] || wrong "--host needs an address"
            host=$2
            shift ;;
        *) wrong "unknown option '$1'" ;;
    esac
    shift
done

steps_log build-web/web.log
echo "Building Grainfall for the browser (details in build-web/web.log)."
install_step "${WEB_PACKAGES[@]}"
# Emscripten's own JavaScript modules are Debian's; a node not from Debian
# does not look there.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
step_value sdl2 "Building SDL2 for the browser, or finding it built" tools/sdl2.sh web
step "Configuring" emcmake cmake -S . -B build-web -DCMAKE_FIND_ROOT_PATH="$sdl2" "${configure[@]}"
step "Building" cmake --build build-web -j "$(nproc)"
echo "The site is in $PWD/build-web/site/."

if [ "$serve" = yes ]; then
    status=0
    node tools/serve.mjs build-web/site "$port" "$host" 2>>build-web/web.log || status=$?
    case $status in
        0|130) ;;
        3) echo "./web.sh: port $port is in use by another program; serve on another: ./web.sh --port $((port % 65535 + 1))" >&2 ;;
        *) echo "./web.sh: serving stopped with status $status:" >&2
           tail -n 5 build-web/web.log | sed 's/^/    /' >&2 ;;
    esac
    exit "$status"
fi
echo "Serve it with: ./web.sh   (or any static web server: node tools/serve.mjs build-web/site 8000)"
