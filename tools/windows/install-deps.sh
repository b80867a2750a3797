#!/usr/bin/env bash
# Installs from Debian 12 what the Windows build and its tests need: the MinGW-w64 cross
# compiler, Debian's Qt host tools (moc, rcc, uic, lrelease), Wine on a virtual display, NSIS.
# Skips apt-get when everything is there already.
set -euo pipefail
packages=(
    cmake ninja-build pkg-config python3 dpkg-dev
    g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix
    qt6-base-dev qt6-base-dev-tools qt6-l10n-tools qt6-translations-l10n
    # GoogleTest's source, built for Windows for the tests
    googletest
    wine wine64 xvfb xauth fonts-nanum
    nsis
)
bash "$(dirname "$0")/../apt-install.sh" "${packages[@]}"
