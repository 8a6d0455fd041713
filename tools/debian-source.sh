#!/usr/bin/env bash
# Fetches and unpacks Debian's source of an installed package, at the version
# installed for this machine's own architecture, into a folder:
#   tools/debian-source.sh BINARY-PACKAGE FOLDER
# It goes through an apt configuration of its own (a sources list and state
# folder in a temporary folder): the source twin of the archive that this
# machine's apt installed the package from. The machine's apt sources, lists
# and caches are left as they are. Needs dpkg-dev to unpack.
set -euo pipefail
. "$(dirname "$0")/packages.sh"

binary=$1
dest=$2

package=$(native_package "$binary")
version=$(installed_version "$binary")
source=$(dpkg-query -W -f='${source:Package}' "$package")

# The archive that offers this version: apt-cache policy lists it under the
# version as "500 URI SUITE/COMPONENT ARCH Packages".
archive=$(apt-cache policy "$package" | awk -v v="$version" '
    $1 == "***" { here = ($2 == v); next }
    NF == 2 && $1 != "Installed:" && $1 != "Candidate:" { here = ($1 == v); next }
    here && $NF == "Packages" && $2 ~ /^https?:/ { split($3, s, "/"); print $2, s[1], s[2]; exit }')
if [ -z "$archive" ]; then
    echo "No archive that apt knows here offers $package $version (see apt-cache policy $package)." >&2
    echo "If apt-get update has not run since it was installed, run it; if it has, that version has left the archives." >&2
    exit 1
fi
read -r uri suite component <<<"$archive"

state=$(mktemp -d)
trap 'rm -rf "$state"' EXIT
mkdir -p "$state/lists/partial" "$state/cache/archives/partial" "$state/parts"
echo "deb-src $uri $suite $component" >"$state/sources.list"
apt_private=(-o "Dir::Etc::SourceList=$state/sources.list" -o "Dir::Etc::SourceParts=$state/parts"
             -o "Dir::State::Lists=$state/lists" -o "Dir::Cache=$state/cache"
             -o "APT::Sandbox::User=root" -qq)

echo "Fetching the source of $source $version (of $package) from $uri $suite/$component"
mkdir -p "$dest"
if ! apt-get "${apt_private[@]}" update ||
   ! (cd "$dest" && apt-get "${apt_private[@]}" source --only-source "$source=$version" >/dev/null); then
    echo "Could not fetch the source of $source $version (of $package) from deb-src $uri $suite $component." >&2
    exit 1
fi
