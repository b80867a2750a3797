#!/usr/bin/env bash
# The package test on a fresh Debian 12: a minimal system made by debootstrap in a scratch
# folder, where nothing but the package's own dependencies gets installed (about 200 MB are
# fetched). Runs tools/test-package.sh there. The packages are built unless their files are given.
#   test-package-fresh.sh [DEB...]
set -euo pipefail
cd "$(dirname "$0")/.."
# Exit code 3: no fresh system can be made here (tools/test.sh then tests on this machine).
cannot() {
    echo "no fresh system for the package test: $*" >&2
    exit 3
}
[ "$(id -u)" -eq 0 ] || cannot "debootstrap and chroot need root"
command -v debootstrap >/dev/null || cannot "debootstrap is not installed (tools/install-deps.sh --all)"
debs=()
for deb in "$@"; do
    debs+=("$(realpath "$deb")")
done
if [ ${#debs[@]} -eq 0 ]; then
    built=$(bash tools/package.sh)
    mapfile -t debs <<<"$built"
fi
build_dir=$(realpath "${QUORVEL_BUILD_DIR:-build}")

# The machine's own Debian mirror, as apt is set up here.
mirror=$({ cat /etc/apt/sources.list.d/*.sources /etc/apt/sources.list 2>/dev/null || true; } |
    sed -n 's/^URIs: *\([^ ]*\).*/\1/p; s/^deb  *\([^ []*\) .*/\1/p' | head -1)
root=$(mktemp -d)
chmod 755 "$root" # the new system's /
cleanup() {
    umount "$root/proc" 2>/dev/null || true
    rm -rf --one-file-system "$root"
}
trap cleanup EXIT
SECONDS=0
debootstrap --variant=minbase bookworm "$root" $mirror >"$root.debootstrap.log" 2>&1 || {
    cat "$root.debootstrap.log" >&2
    exit 1
}
rm -f "$root.debootstrap.log"
echo "fresh system in $SECONDS s"
mount -t proc proc "$root/proc" || cannot "/proc cannot be mounted in $root"
cp /etc/resolv.conf "$root/etc/"
mkdir -p "$root/quorvel/tools"
cp "${debs[@]}" "$root/quorvel/"
cp tools/test-package.sh "$root/quorvel/tools/"
cp -r "$build_dir/tools/demo-kit/tileset" "$root/quorvel/tilesets"
chroot "$root" apt-get update -q >/dev/null
deb_words=()
for deb in "${debs[@]}"; do
    deb_words+=(--deb "/quorvel/$(basename "$deb")")
done
chroot "$root" bash /quorvel/tools/test-package.sh "${deb_words[@]}" --tilesets /quorvel/tilesets
echo "fresh system package test: $SECONDS s in all"
