#!/usr/bin/env bash
# Checks what `cmake --install` and `cpack -G DEB` make of a build: every file
# in its place and nothing else, icons of the sizes their folders name, the
# desktop entry, the metainfo and the manual page valid, one version
# everywhere, and a stripped package that depends on SDL2 and that lintian
# finds no error or warning in.
# Usage: tests/install_check.sh BUILD_DIR APP_ID VERSION
set -euo pipefail
build=$(cd "${1:?usage: install_check.sh BUILD_DIR APP_ID VERSION}" && pwd)
id=${2:?}
version=${3:?}
. "$(dirname "$0")/check_support.sh"
# The checkers' reports read the same in any locale.
export LC_ALL=C.UTF-8

# The sizes that a PNG's header gives, as "WIDTHxHEIGHT".
png_size() {
    local b
    read -r -a b < <(od -An -tu1 -j16 -N8 "$1")
    echo "$(((b[0] << 24) + (b[1] << 16) + (b[2] << 8) + b[3]))x$(((b[4] << 24) + (b[5] << 16) + (b[6] << 8) + b[7]))"
}

# What appstreamcli's report in file $1 notes beyond success, one line each.
# The metainfo gives its developer in the form of AppStream 1.0; older
# validators (0.16, Debian 12's) know no <developer> yet and say so.
appstream_notes() {
    local old_tag='^$'
    [[ $(appstreamcli --version) =~ version:\ 0\. ]] && old_tag=': unknown-tag developer$'
    grep -E '^[A-Z]: ' "$1" | grep -Ev "$old_tag"
    grep -q '^✔ Validation was successful' "$1" || echo "no success reported"
}

# Checks an installed tree under prefix $1: the files, the icons, the validators.
check_tree() {
    local prefix=$1 expected actual icon folder
    expected=$(printf '%s\n' bin/grainfall "share/applications/$id.desktop" share/doc/grainfall/changelog.gz \
        share/doc/grainfall/copyright "share/icons/hicolor/48x48/apps/$id.png" \
        "share/icons/hicolor/128x128/apps/$id.png" "share/icons/hicolor/256x256/apps/$id.png" \
        share/man/man1/grainfall.1.gz "share/metainfo/$id.metainfo.xml" | sort)
    actual=$(cd "$prefix" && find . -type f -printf '%P\n' | sort)
    [ "$actual" = "$expected" ] || fail "$prefix holds other files than expected:"$'\n'"$(diff <(echo "$expected") <(echo "$actual"))"
    for icon in "$prefix"/share/icons/hicolor/*/apps/*.png; do
        folder=$(basename "$(dirname "$(dirname "$icon")")")
        [ "$(png_size "$icon")" = "$folder" ] || fail "$icon is $(png_size "$icon"), its folder says $folder"
    done
    desktop-file-validate "$prefix/share/applications/$id.desktop" >"$work/out" 2>&1 && [ ! -s "$work/out" ] ||
        fail "desktop-file-validate: $(cat "$work/out")"
    appstreamcli validate --no-net --pedantic "$prefix/share/metainfo/$id.metainfo.xml" >"$work/out" 2>&1 &&
        [ -z "$(appstream_notes "$work/out")" ] || fail "appstreamcli validate: $(cat "$work/out")"
    appstreamcli validate-tree --no-net "$prefix" >"$work/out" 2>&1 || fail "appstreamcli validate-tree: $(cat "$work/out")"
    LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$prefix/share/man/man1/grainfall.1.gz" 2>"$work/out" >/dev/null &&
        [ ! -s "$work/out" ] || fail "man --warnings: $(cat "$work/out")"
}

echo "--- cmake --install into a temporary prefix"
# The install notes what it put where in the build folder's manifest. One
# left there by an install of the user's own (perhaps as root) is kept as it
# is, and put back after.
manifest=$build/install_manifest.txt
if [ -e "$manifest" ]; then
    mv "$manifest" "$manifest.kept-by-install-check"
    trap 'mv -f "$manifest.kept-by-install-check" "$manifest"; rm -rf "$work"' EXIT
fi
cmake --install "$build" --prefix "$work/prefix" >/dev/null
rm -f "$manifest"
check_tree "$work/prefix"

echo "--- one version: $version"
[ "$(zcat "$work/prefix/share/doc/grainfall/changelog.gz" | head -1)" = "grainfall ($version) unstable; urgency=medium" ] ||
    fail "the changelog's newest entry is not $version"
grep -q "<release version=\"$version\"" "$work/prefix/share/metainfo/$id.metainfo.xml" ||
    fail "the metainfo has no release $version"
zcat "$work/prefix/share/man/man1/grainfall.1.gz" | grep -q "^\.TH GRAINFALL 1 .* \"Grainfall $version\"" ||
    fail "the manual page is not of $version"

echo "--- cpack -G DEB"
(cd "$build" && cpack -G DEB -B "$work/package" >"$work/out" 2>&1) || fail "cpack: $(cat "$work/out")"
deb="$work/package/grainfall_${version}_$(dpkg --print-architecture).deb"
if [ -f "$deb" ]; then
    dpkg-deb -I "$deb"
    dpkg-deb -x "$deb" "$work/root"
    check_tree "$work/root/usr"
    dpkg-deb -f "$deb" Depends | grep -q "libsdl2-2.0-0" || fail "the package does not depend on libsdl2-2.0-0"
    readelf -S "$work/root/usr/bin/grainfall" | grep -q "\.symtab" && fail "the packaged binary is not stripped"
    echo "--- lintian"
    lintian --fail-on error,warning --info "$deb" || fail "lintian reports errors or warnings"
else
    fail "cpack made no $deb"
fi

finish "install and package: all checks passed"
