#!/usr/bin/env bash
# tools/debian-source.sh and tools/sdl2.sh on a machine that has packages
# installed for a second architecture (arm64 beside amd64), as the README's
# arm64 build asks for libsdl2-dev:arm64. Stand-ins for dpkg, dpkg-query,
# apt-cache and apt-get come first on PATH and answer as such a machine does:
# asked by its bare name, dpkg-query answers for every architecture, run
# together. Nothing is installed and nothing is fetched.
#   tests/multiarch_check.sh SOURCE_FOLDER
set -uo pipefail
source_folder=$(cd "$1" && pwd)
. "$(dirname "$0")/check_support.sh"

# The stand-ins. The installed packages are lines "NAME ARCH VERSION SOURCE"
# in $work/installed; what apt-cache policy prints is $work/policy; apt-get
# notes its arguments and its sources list in $work/apt-get.log, and fails a
# source fetch when $work/source-fails exists.
mkdir -p "$work/bin"
cat >"$work/bin/dpkg" <<'EOF'
#!/usr/bin/env bash
[ "$1" = --print-architecture ] && echo amd64
EOF
cat >"$work/bin/dpkg-query" <<EOF
#!/usr/bin/env bash
db=$work/installed
EOF
cat >>"$work/bin/dpkg-query" <<'EOF'
format='${binary:Package}\t${Version}\n'
names=()
for arg in "$@"; do
    case $arg in
        -W) ;;
        -f=*) format=${arg#-f=} ;;
        *) names+=("$arg") ;;
    esac
done
found=1
for name in "${names[@]}"; do
    package=${name%%:*} arch=
    [[ $name == *:* ]] && arch=${name#*:}
    while read -r n a v s; do
        [ "$n" = "$package" ] && { [ -z "$arch" ] || [ "$arch" = "$a" ]; } || continue
        out=${format//'${Status}'/install ok installed}
        out=${out//'${Version}'/$v}
        out=${out//'${source:Package}'/$s}
        out=${out//'${binary:Package}'/$n:$a}
        printf "${out//%/%%}"
        found=0
    done <"$db"
    [ $found -eq 0 ] || echo "dpkg-query: no packages found matching $name" >&2
done
exit $found
EOF
cat >"$work/bin/apt-cache" <<EOF
#!/usr/bin/env bash
echo "apt-cache \$*" >>"$work/apt-get.log"
cat "$work/policy"
EOF
cat >"$work/bin/apt-get" <<EOF
#!/usr/bin/env bash
log=$work/apt-get.log
EOF
cat >>"$work/bin/apt-get" <<'EOF'
echo "apt-get $*" >>"$log"
for arg in "$@"; do
    case $arg in Dir::Etc::SourceList=*) echo "sources: $(cat "${arg#*=}")" >>"$log" ;; esac
done
case " $* " in
    *" source "*)
        [ -e "$(dirname "$log")/source-fails" ] && exit 100 ;;
esac
exit 0
EOF
chmod +x "$work"/bin/*

# A machine with `installed` and apt-cache's `policy`, fresh for each case.
machine() {
    rm -f "$work/apt-get.log" "$work/source-fails"
    printf '%s\n' "$1" >"$work/installed"
    printf '%s\n' "$2" >"$work/policy"
}

POLICY="libsdl2-dev:
  Installed: 2.26.5+dfsg-1
  Candidate: 2.26.5+dfsg-1
  Version table:
 *** 2.26.5+dfsg-1 500
        500 http://deb.example/debian bookworm/main amd64 Packages
        100 /var/lib/dpkg/status"
BOTH="libsdl2-dev amd64 2.26.5+dfsg-1 libsdl2
libsdl2-dev arm64 2.26.5+dfsg-1 libsdl2
emscripten all 3.1.6~dfsg-5 emscripten"

# Runs a tool on the stand-in machine; its output, both streams, in $out.
run() {
    out=$(cd "$work" && PATH="$work/bin:$PATH" XDG_CACHE_HOME="$work/cache" "$@" 2>&1)
}

expect_in() {  # TEXT WHERE WHAT
    grep -qF -- "$1" <<<"$2" || fail "$3: expected \"$1\" in:"$'\n'"$2"
}

# debian-source.sh for libsdl2-dev on the stand-in machine must fail, saying TEXT.
expect_no_source() {  # WHAT TEXT
    if run "$source_folder/tools/debian-source.sh" libsdl2-dev "$work/source"; then
        fail "$1: debian-source.sh succeeded"
    fi
    expect_in "$2" "$out" "$1"
}

# The same version for both architectures, and another one for arm64: the
# source of the native package, from the archive it came from.
for arm64_version in 2.26.5+dfsg-1 2.26.4+dfsg-1; do
    machine "${BOTH/arm64 2.26.5+dfsg-1/arm64 $arm64_version}" "$POLICY"
    case="arm64 at $arm64_version"
    run "$source_folder/tools/debian-source.sh" libsdl2-dev "$work/source" ||
        fail "$case: debian-source.sh failed: $out"
    log=$(cat "$work/apt-get.log" 2>/dev/null)
    expect_in "apt-cache policy libsdl2-dev:amd64" "$log" "$case"
    expect_in "sources: deb-src http://deb.example/debian bookworm main" "$log" "$case"
    expect_in "source --only-source libsdl2=2.26.5+dfsg-1" "$log" "$case"
done

# No archive offers the installed version any more: what was looked for.
machine "$BOTH" "${POLICY//2.26.5+dfsg-1 500/2.26.6+dfsg-1 500}"
expect_no_source "no archive" \
    "No archive that apt knows here offers libsdl2-dev:amd64 2.26.5+dfsg-1 (see apt-cache policy libsdl2-dev:amd64)"

# The archive has no such source: the package, version and archive tried.
machine "$BOTH" "$POLICY"
touch "$work/source-fails"
expect_no_source "no source" \
    "Could not fetch the source of libsdl2 2.26.5+dfsg-1 (of libsdl2-dev:amd64) from deb-src http://deb.example/debian bookworm main"

# Installed for arm64 alone.
machine "libsdl2-dev arm64 2.26.5+dfsg-1 libsdl2" "$POLICY"
expect_no_source "arm64 alone" "libsdl2-dev is not installed for amd64."

# SDL2 built for the web is kept under the native version's name: a build
# already there is found, and nothing is fetched.
machine "${BOTH/arm64 2.26.5+dfsg-1/arm64 2.26.4+dfsg-1}" "$POLICY"
kept=$work/cache/grainfall/sdl2-2.26.5+dfsg-1-web-emscripten-3.1.6~dfsg-5
mkdir -p "$kept"
touch "$kept/.complete"
run "$source_folder/tools/sdl2.sh" web || fail "sdl2.sh web failed: $out"
[ "$out" = "$kept" ] || fail "sdl2.sh web: expected \"$kept\", found \"$out\""
[ ! -e "$work/apt-get.log" ] || fail "sdl2.sh web fetched a source it had: $(cat "$work/apt-get.log")"

finish "All multiarch checks passed."
