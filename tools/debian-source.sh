#!/usr/bin/env bash
# Unpacks the source of a Debian 12 package into DEST (made anew), with apt-get source.
# Adds a deb-src entry beside the machine's own Debian entries when there is none, so that the
# same mirrors serve the source. Usage: tools/debian-source.sh PACKAGE DEST
set -euo pipefail
[ $# -eq 2 ] || { echo "usage: $0 PACKAGE DEST" >&2; exit 2; }
package=$1
dest=$2

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
apt_get=("${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=900)

have_deb_src() {
    grep -rqsE '^(deb-src|Types:.*deb-src)' /etc/apt/sources.list /etc/apt/sources.list.d/
}
if ! have_deb_src; then
    list=/etc/apt/sources.list.d/quorvel-deb-src.sources
    tmp=$(mktemp)
    for file in /etc/apt/sources.list.d/*.sources; do
        [ -f "$file" ] || continue
        sed -E 's/^Types:.*/Types: deb-src/' "$file" >>"$tmp"
        echo >>"$tmp"
    done
    if [ -f /etc/apt/sources.list ]; then
        grep -E '^deb ' /etc/apt/sources.list | sed -E 's/^deb /deb-src /' \
            >"${tmp}.list" || true
        [ -s "${tmp}.list" ] && "${sudo[@]}" install -m 644 "${tmp}.list" /etc/apt/sources.list.d/quorvel-deb-src.list
        rm -f "${tmp}.list"
    fi
    [ -s "$tmp" ] && "${sudo[@]}" install -m 644 "$tmp" "$list"
    rm -f "$tmp"
    "${apt_get[@]}" update -q
fi
command -v dpkg-source >/dev/null || bash "$(dirname "$0")/apt-install.sh" dpkg-dev

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# apt-get source checks the signature and the checksums of what it fetches.
(cd "$work" && apt-get source -q --download-only "$package" >/dev/null 2>&1 ||
    { "${apt_get[@]}" update -q >/dev/null && cd "$work" && apt-get source -q --download-only "$package"; })
dsc=$(ls "$work"/*.dsc | head -n 1)
rm -rf "$dest"
mkdir -p "$(dirname "$dest")"
dpkg-source --no-check -x "$dsc" "$dest" >/dev/null
