#!/usr/bin/env bash
# Installs from Debian 12's repositories what building and running the programs needs; with
# --all also what the tests, the benchmarks and the Debian package need.
# Skips apt-get when everything is there already.
set -euo pipefail

packages=(
    cmake ninja-build g++ pkg-config
    qt6-base-dev qt6-webengine-dev libgl-dev libpng-dev zlib1g-dev libisal-dev libgraphicsmagick++1-dev
    # StormLib, built from Debian's source with our patches (tools/stormlib/build.sh)
    libbz2-dev dpkg-dev patch
    # lrelease and lupdate, and their CMake package: the windows' English texts
    qt6-l10n-tools qt6-tools-dev
    # loaded at run time: more picture formats, Qt's Korean texts, a font with Hangul
    qt6-image-formats-plugins qt6-translations-l10n fonts-nanum
)
if [ "${1:-}" = "--all" ]; then
    packages+=(
        libgtest-dev libgmock-dev libbenchmark-dev
        smpq xvfb xauth python3 time
        # the sources' format check (tools/format.sh --check)
        clang-format
        # an independent writer of Photoshop files for the picture tests
        imagemagick
        # photographs, a logo and pixel art for the colour-match measure (bench/picture_match.sh)
        python-matplotlib-data
        # man pages, icons, the package and its checks
        help2man librsvg2-bin dpkg-dev file desktop-file-utils appstream debootstrap
        # the package's checks: lintian, hardening-check, and where the bash completion goes
        lintian devscripts bash-completion
    )
    # The machine's own Node.js may already bring npm (it conflicts with Debian's npm package).
    command -v node >/dev/null && command -v npm >/dev/null || packages+=(nodejs npm)
elif [ $# -gt 0 ]; then
    echo "usage: $0 [--all]" >&2
    exit 2
fi

bash "$(dirname "$0")/apt-install.sh" "${packages[@]}"
