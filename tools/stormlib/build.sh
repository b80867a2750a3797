#!/usr/bin/env bash
# Builds a static, position-independent StormLib from Debian 12's source with our patches
# (tools/stormlib/fetch-source.sh) into a cache outside the clone, once per source version,
# patch set, toolchain and sanitizer list, and prints the install prefix for CMake
# (-DQUORVEL_STORMLIB_PREFIX=...; CMake calls this script itself when that is not given).
#
# Usage: tools/stormlib/build.sh [--toolchain FILE] [--sanitize LIST] [--prefix-only]
#   --toolchain FILE  a CMake toolchain file (a cross build; UNICODE as the toolchain sets it)
#   --sanitize LIST   build with -fsanitize=LIST (e.g. address,undefined), for sanitized suites
#   --prefix-only     print the prefix without building (it may not exist yet)
# CC and CXX choose the compilers (CMake passes its own). The cache is ${QUORVEL_DEPS_CACHE:-/var/cache/quorvel-deps}; the prefix holds
# include/StormLib.h and lib/libstorm.a.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
toolchain=
sanitize=
prefix_only=0
while [ $# -gt 0 ]; do
    case "$1" in
        --toolchain) toolchain=$(realpath "$2"); shift 2 ;;
        --sanitize) sanitize=$2; shift 2 ;;
        --prefix-only) prefix_only=1; shift ;;
        *) echo "usage: $0 [--toolchain FILE] [--sanitize LIST] [--prefix-only]" >&2; exit 2 ;;
    esac
done

# The Debian source version we build; the fetched source must be this one.
version=$(sed -n 's/^version=//p' "$here/source-version")
cache=${QUORVEL_DEPS_CACHE:-/var/cache/quorvel-deps}
key=$( {
    echo "$version"
    echo "sanitize=$sanitize cc=${CC:-cc} cxx=${CXX:-c++}"
    "${CXX:-c++}" --version 2>/dev/null | head -n 1
    cat "$here/build.sh" "$here/fetch-source.sh"
    [ -f "$here/patches/series" ] && cat "$here/patches/series"
    for patch in "$here"/patches/*.patch; do [ -f "$patch" ] && cat "$patch"; done
    [ -n "$toolchain" ] && cat "$toolchain"
    true
} | sha256sum | cut -c1-16)
prefix="$cache/stormlib-$version-$key"
if [ "$prefix_only" -eq 1 ] || [ -f "$prefix/lib/libstorm.a" ]; then
    echo "$prefix"
    exit 0
fi

mkdir -p "$cache"
# One build at a time per cache; a second caller waits and finds it done.
exec 9>"$cache/.stormlib.lock"
flock 9
if [ -f "$prefix/lib/libstorm.a" ]; then
    echo "$prefix"
    exit 0
fi
work=$(mktemp -d "$cache/.stormlib-build.XXXXXX")
trap 'rm -rf "$work"' EXIT
bash "$here/fetch-source.sh" "$work/src" >&2
fetched=$(dpkg-parsechangelog -l "$work/src/debian/changelog" -S Version)
if [ "$fetched" != "$version" ]; then
    echo "StormLib source is $fetched, expected $version (tools/stormlib/source-version)" >&2
    exit 1
fi
flags="-O2 -g"
# StormLib reads words at any address (fine on the processors it runs on): no alignment checks.
[ -n "$sanitize" ] && flags="$flags -fsanitize=$sanitize -fno-sanitize=alignment -fno-sanitize-recover=all -fno-omit-frame-pointer"
configure=(-S "$work/src" -B "$work/build" -G Ninja -DCMAKE_BUILD_TYPE=None
    -DBUILD_SHARED_LIBS=OFF -DCMAKE_POSITION_INDEPENDENT_CODE=ON -DWITH_LIBTOMCRYPT=OFF
    -DSTORM_BUILD_TESTS=OFF -DBUILD_TESTING=OFF
    "-DCMAKE_C_FLAGS=$flags" "-DCMAKE_CXX_FLAGS=$flags"
    "-DCMAKE_INSTALL_PREFIX=$work/prefix" -DCMAKE_INSTALL_LIBDIR=lib)
[ -n "$toolchain" ] && configure+=("-DCMAKE_TOOLCHAIN_FILE=$toolchain")
cmake "${configure[@]}" >"$work/configure.log" 2>&1 || { cat "$work/configure.log" >&2; exit 1; }
cmake --build "$work/build" --parallel "$(nproc)" >"$work/build.log" 2>&1 || { tail -50 "$work/build.log" >&2; exit 1; }
cmake --install "$work/build" >/dev/null
echo "$version" >"$work/prefix/source-version"
rm -rf "$prefix"
mv "$work/prefix" "$prefix"
echo "$prefix"
