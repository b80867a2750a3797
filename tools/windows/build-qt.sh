#!/usr/bin/env bash
# Builds Qt Base for 64-bit Windows from Debian's qt6-base source into PREFIX (Core, Gui, Widgets,
# Network, Test and the Windows platform plugin). Debian's own Qt host tools (moc, rcc, uic)
# serve the cross build. Usage: build-qt.sh SOURCE_DIR BUILD_DIR PREFIX
set -euo pipefail
[ $# -eq 3 ] || { echo "usage: $0 SOURCE_DIR BUILD_DIR PREFIX" >&2; exit 2; }
here=$(cd "$(dirname "$0")" && pwd)
source_dir=$1
build_dir=$2
prefix=$3
jobs=${QUORVEL_WINDOWS_JOBS:-$(nproc)}
# Debian's source has no wintab.h, hence no tablet events; the Windows platform plugin of 6.4
# does not build without OpenGL, so that stays on. TLS comes from Schannel. The bundled
# zlib, libpng, libjpeg, freetype, harfbuzz and pcre2 are built in.
cmake -S "$source_dir" -B "$build_dir" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$here/mingw-toolchain.cmake" \
    -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DQT_HOST_PATH=/usr \
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF \
    -DFEATURE_tabletevent=OFF \
    -DFEATURE_sql=OFF -DFEATURE_printsupport=OFF -DFEATURE_dbus=OFF \
    -DFEATURE_openssl=OFF -DFEATURE_schannel=ON \
    -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF \
    -DFEATURE_system_freetype=OFF -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_pcre2=OFF \
    -DFEATURE_system_doubleconversion=OFF
cmake --build "$build_dir" --parallel "$jobs"
cmake --install "$build_dir"
