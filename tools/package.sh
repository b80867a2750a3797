#!/usr/bin/env bash
# Builds the programs with their man pages and icons and makes the Debian package
# packages (build/quorvel_VERSION_ARCH.deb, quorvel-data_VERSION_all.deb,
# quorvel-updater_VERSION_ARCH.deb); prints their paths, one a line. Needs tools/install-deps.sh --all.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/build.sh -DQUORVEL_BUILD_MAN_PAGES_AND_ICONS=ON -DQUORVEL_DEBIAN_BUILD_FLAGS=ON >&2
build_dir=$(realpath "${QUORVEL_BUILD_DIR:-build}")
rm -f "$build_dir"/quorvel_*.deb "$build_dir"/quorvel-*_*.deb
(cd "$build_dir" && cpack -G DEB >"$build_dir/cpack.log" 2>&1) || {
    cat "$build_dir/cpack.log" >&2
    exit 1
}
ls "$build_dir"/quorvel_*.deb "$build_dir"/quorvel-data_*.deb "$build_dir"/quorvel-updater_*.deb
