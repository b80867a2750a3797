#!/usr/bin/env bash
# Builds the Windows libraries the programs need, each from Debian 12's own source, once into
# the cache (QUORVEL_WINDOWS_CACHE), in a folder keyed by the Debian version (and, for
# StormLib, by our patches). Prints the prefixes, one a line, for CMAKE_PREFIX_PATH.
# Usage: build-deps.sh
set -euo pipefail
shopt -s inherit_errexit
here=$(cd "$(dirname "$0")" && pwd)
tools=$(cd "$here/.." && pwd)
cache=${QUORVEL_WINDOWS_CACHE:-/var/cache/quorvel-windows}
jobs=${QUORVEL_WINDOWS_JOBS:-$(nproc)}
toolchain="$here/mingw-toolchain.cmake"
mkdir -p "$cache/src" "$cache/build"
# The libraries' own build output, kept when a build fails.
log="$cache/build/build.log"
: >"$log"

version_of() { # the version Debian offers of a binary package built from the source
    apt-cache policy "$1" | awk '/Candidate:/ { print $2 }' | tr ':~' '__'
}

# dep NAME KEY FETCH BUILD: runs "FETCH SOURCE" and "BUILD SOURCE BUILD_DIR PREFIX" unless
# $cache/NAME-KEY is complete; prints the prefix.
dep() {
    local name=$1 key=$2 fetch=$3 build=$4
    local prefix="$cache/$name-$key"
    if [ ! -f "$prefix/.complete" ]; then
        local source="$cache/src/$name-$key" build_dir="$cache/build/$name-$key"
        echo "Building $name $key for Windows (once, into $prefix)" >&2
        rm -rf "$prefix" "$build_dir"
        [ -f "$source/.unpacked" ] || { $fetch "$source" >&2 && touch "$source/.unpacked"; }
        $build "$source" "$build_dir" "$prefix" >&2
        touch "$prefix/.complete"
        rm -rf "$build_dir"
    fi
    echo "$prefix"
}

cmake_build() { # SOURCE BUILD PREFIX [cmake options...]
    local source=$1 build_dir=$2 prefix=$3
    shift 3
    cmake -S "$source" -B "$build_dir" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" "$@" >>"$log"
    cmake --build "$build_dir" --parallel "$jobs" >>"$log"
    cmake --install "$build_dir" >>"$log"
}

fetch_zlib() { bash "$tools/debian-source.sh" zlib "$1"; }
build_zlib() { # static only: the programs carry their own copy
    cmake -S "$1" -B "$2" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release >>"$log"
    cmake --build "$2" --target zlibstatic --parallel "$jobs" >>"$log"
    install -D -m 644 "$2/libzlibstatic.a" "$3/lib/libz.a"
    install -D -m 644 -t "$3/include" "$2/zconf.h" "$1/zlib.h"
}
fetch_png() { bash "$tools/debian-source.sh" libpng1.6 "$1"; }
build_png() {
    cmake_build "$@" -DCMAKE_PREFIX_PATH="$zlib" -DZLIB_INCLUDE_DIR="$zlib/include" -DZLIB_LIBRARY="$zlib/lib/libz.a" \
        -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF
}
fetch_storm() { bash "$tools/stormlib/fetch-source.sh" "$1"; }
build_storm() {
    # Its Windows build brings a zlib of its own; the programs link Debian's, once.
    sed -i '/^ *src\/zlib\/.*\.c$/d' "$1/CMakeLists.txt"
    # UNICODE: paths reach Windows as UTF-16, so that any name opens whatever the code page.
    local flags="-DUNICODE -D_UNICODE -D__SYS_ZLIB -I$zlib/include"
    cmake_build "$@" -DBUILD_SHARED_LIBS=OFF -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags"
}
fetch_gtest() { rm -rf "$1" && cp -a /usr/src/googletest "$1"; }
build_gtest() { cmake_build "$@" -DBUILD_SHARED_LIBS=OFF -Dgtest_disable_pthreads=OFF; }
fetch_qt() { bash "$tools/debian-source.sh" qt6-base "$1"; }
build_qt() { QUORVEL_WINDOWS_JOBS=$jobs bash "$here/build-qt.sh" "$@"; }

zlib=$(dep zlib "$(version_of zlib1g-dev)" fetch_zlib build_zlib)
echo "$zlib"
dep libpng "$(version_of libpng-dev)" fetch_png build_png
patches=$(find "$tools/stormlib/patches" -type f -print0 | sort -z | xargs -0 cat | sha256sum | cut -c1-12)
dep stormlib "$(version_of libstorm-dev)-$patches-unicode-zlib" fetch_storm build_storm
if [ "${QUORVEL_WINDOWS_TESTS:-1}" = 1 ]; then
    dep googletest "$(version_of googletest)" fetch_gtest build_gtest
fi
dep qt6-base "$(version_of qt6-base-dev)" fetch_qt build_qt
