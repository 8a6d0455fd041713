#!/usr/bin/env bash
# Checks the zip of a Windows build: `cpack -G ZIP` makes it, it holds the
# program, SDL2.dll, both licences and the README in one folder and nothing
# else, `cmake --install` puts the same files, and unpacked into a new folder
# the program runs under Wine with nothing else there.
# Usage: tests/zip_check.sh BUILD_DIR VERSION WINE_COMMAND...
set -euo pipefail
build=$(cd "${1:?usage: zip_check.sh BUILD_DIR VERSION WINE_COMMAND...}" && pwd)
version=${2:?}
shift 2
wine=("$@")
. "$(dirname "$0")/check_support.sh"

files_in() { (cd "$1" && find . -type f -printf '%P\n' | sort); }

expected=$(printf '%s\n' grainfall.exe SDL2.dll LICENSE LICENSE-SDL2.txt README.txt | sort)
name=grainfall-$version-win64

(cd "$build" && cpack -G ZIP -B "$work/cpack" >"$work/cpack.log") || { cat "$work/cpack.log"; exit 1; }
zip=$work/cpack/$name.zip
[ -f "$zip" ] || { echo "FAIL: cpack made no $name.zip"; ls "$work/cpack"; exit 1; }
echo "$name.zip: $(stat -c %s "$zip") bytes"
mkdir "$work/fresh"
(cd "$work/fresh" && cmake -E tar xf "$zip")
[ "$(ls "$work/fresh")" = "$name" ] || fail "the zip should hold one folder, $name; it holds: $(ls "$work/fresh")"
folder=$work/fresh/$name
[ "$(files_in "$folder")" = "$expected" ] ||
    fail "the zip holds other files than expected:"$'\n'"$(diff <(echo "$expected") <(files_in "$folder"))"
grep -q "Grainfall $version" "$folder/README.txt" || fail "README.txt does not name version $version"

cmake --install "$build" --prefix "$work/installed" >/dev/null
[ "$(files_in "$work/installed")" = "$expected" ] ||
    fail "cmake --install puts other files than the zip holds:"$'\n'"$(diff <(echo "$expected") <(files_in "$work/installed"))"

# Unpacked, it starts: SDL2.dll is found beside it and reports that no video
# driver of that name exists, in the program's one line.
status=0
out=$(cd "$folder" && SDL_VIDEODRIVER=nonesuch DISPLAY= "${wine[@]}" ./grainfall.exe 2>/dev/null) || status=$?
[ "$status" = 1 ] || fail "with no usable video driver the unpacked program exited with $status, not 1"
[[ "$out" == "Error in CSDL::Init : "* ]] || fail "the unpacked program printed: $out"
# And headless it runs, until stopped.
status=0
(cd "$folder" && SDL_VIDEODRIVER=dummy SDL_RENDER_DRIVER=software DISPLAY= timeout 5 "${wine[@]}" ./grainfall.exe \
    >"$work/run.out" 2>&1) || status=$?
[ "$status" = 124 ] || fail "headless, the unpacked program ended with $status within 5 s: $(cat "$work/run.out")"

finish "zip checked: $(echo "$expected" | tr '\n' ' ')"
