#!/usr/bin/env bash
# Unpacks Debian 12's StormLib source into DEST with our patches applied (the order of
# tools/stormlib/patches/series; Debian's own patches come first, dpkg-source applies them).
# Usage: tools/stormlib/fetch-source.sh DEST
set -euo pipefail
[ $# -eq 1 ] || { echo "usage: $0 DEST" >&2; exit 2; }
here=$(cd "$(dirname "$0")" && pwd)
dest=$1
bash "$here/../debian-source.sh" stormlib "$dest"
series="$here/patches/series"
if [ -f "$series" ]; then
    while read -r name; do
        case "$name" in ''|'#'*) continue ;; esac
        patch -d "$dest" -p1 --quiet --forward <"$here/patches/$name"
    done <"$series"
fi
