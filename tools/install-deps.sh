#!/usr/bin/env bash
# Installs what Quorvel needs to build, run and test, from Debian 12's repositories.
# Skips apt-get when everything is there already.
set -euo pipefail

packages=(
    cmake ninja-build g++ pkg-config
    qt6-base-dev qt6-webengine-dev qt6-image-formats-plugins qt6-translations-l10n libgl-dev
    libstorm-dev smpq
    libgtest-dev libgmock-dev libbenchmark-dev libpng-dev time
    xvfb xauth fonts-nanum
)
# The machine's own Node.js may already bring npm (it conflicts with Debian's npm package).
command -v node >/dev/null && command -v npm >/dev/null || packages+=(nodejs npm)

missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
echo "Installing: ${missing[*]}"
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
