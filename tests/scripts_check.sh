#!/usr/bin/env bash
# The scripts check what they are given before they install, build or start
# anything: each bad input below must end at once with one line on standard
# error that names what is wrong and exit status 2, at once: before any
# step, so nothing is built or left running. The site's server, asked for a
# port another program holds, says so in one line too (status 3).
#   tests/scripts_check.sh SOURCE_DIR
set -uo pipefail
cd "$1"

checks=0
failures=0
# expect NAME PATTERN COMMAND...: COMMAND (with `env` settings first) says
# one line matching PATTERN and exits $wanted (2 unless set), within a few
# seconds.
expect() {
    local name=$1 pattern=$2 out status lines
    shift 2
    checks=$((checks + 1))
    out=$(timeout 20 "$@" 2>&1 </dev/null)
    status=$?
    lines=$(printf '%s\n' "$out" | grep -c .)
    if [ "$status" -ne "${wanted:-2}" ] || [ "$lines" -ne 1 ] || ! grep -Eq -- "$pattern" <<<"$out"; then
        echo "FAIL $name: expected one line like /$pattern/ and status ${wanted:-2}, found status $status and:"
        printf '%s\n' "$out" | sed 's/^/    /'
        failures=$((failures + 1))
    else
        echo "ok   $name: $out"
    fi
}

expect "a word for the demo's seconds" "GRAINFALL_DEMO_SECONDS .*'abc'" env GRAINFALL_DEMO_SECONDS=abc ./run.sh
expect "no seconds at all" "GRAINFALL_DEMO_SECONDS .*'0'" env GRAINFALL_DEMO_SECONDS=0 ./run.sh
expect "seconds with a fraction" "GRAINFALL_DEMO_SECONDS .*'1.5'" env GRAINFALL_DEMO_SECONDS=1.5 ./run.sh
expect "negative seconds" "GRAINFALL_DEMO_SECONDS .*'-3'" env GRAINFALL_DEMO_SECONDS=-3 ./run.sh
expect "an option run.sh does not take" "unknown option '--fast'" ./run.sh --fast
expect "a misspelt option of web.sh" "unknown option '--prot'" ./web.sh --prot 9000
expect "a port that is no number" "--port .*'http'" ./web.sh --port http
expect "a port out of range" "--port .*'65536'" ./web.sh --port 65536
expect "a port left out" "--port needs a number" ./web.sh --port
expect "an address left out" "--host needs an address" ./web.sh --host

# A port another program holds.
holder=$(mktemp -d)
node -e "require('net').createServer().listen(0, '127.0.0.1', function () { console.log(this.address().port); })" \
    >"$holder/port" &
holder_pid=$!
for _ in $(seq 50); do [ -s "$holder/port" ] && break; sleep 0.1; done
wanted=3 expect "a port in use" "port $(cat "$holder/port") .*in use" node tools/serve.mjs "$holder" "$(cat "$holder/port")"
kill "$holder_pid"
rm -rf "$holder"

echo "$((checks - failures)) passed, $failures failed"
[ "$failures" -eq 0 ]
