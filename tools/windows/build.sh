#!/usr/bin/env bash
# Builds the Windows programs on Debian: Quorvel.exe, quorvel-cli.exe (with its picture module)
# and Rovex.exe, cross-compiled with MinGW-w64 against Qt and the libraries built from Debian's
# own sources (once, into ${QUORVEL_WINDOWS_CACHE:-/var/cache/quorvel-windows}). Writes
#   build-windows/quorvel-VERSION-win64.zip        the portable folder
#   build-windows/quorvel-VERSION-win64-setup.exe  the installer (NSIS; /S installs silently)
# Extra arguments go to cmake's configure step. QUORVEL_WINDOWS_TESTS=0 leaves the test suites out.
set -euo pipefail
shopt -s inherit_errexit
cd "$(dirname "$0")/../.."
root=$(pwd)
here="$root/tools/windows"
out="$root/build-windows"
build="$out/build"
mkdir -p "$out"
start=$(date +%s)

bash "$here/install-deps.sh"
mapfile -t prefixes < <(bash "$here/build-deps.sh")
qt=${prefixes[-1]}
deps_done=$(date +%s)

# The build runs the demo kit's program under Wine, in a private prefix of its own.
if [ -z "${QUORVEL_WINEPREFIX:-}" ]; then
    wine_home=$(mktemp -d)
    export QUORVEL_WINEPREFIX="$wine_home/prefix"
    trap 'WINEPREFIX="$QUORVEL_WINEPREFIX" wineserver -k || true; rm -rf "$wine_home"' EXIT
fi
tests=${QUORVEL_WINDOWS_TESTS:-1}
prefix_path=$(IFS=';'; echo "${prefixes[*]}")
storm=$(printf '%s\n' "${prefixes[@]}" | grep '/stormlib-')
# Afresh: the cache folders of the libraries are keyed by version and may have changed.
cmake --fresh -S "$root" -B "$build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$qt/lib/cmake/Qt6/qt.toolchain.cmake" \
    -DQT_CHAINLOAD_TOOLCHAIN_FILE="$here/mingw-toolchain.cmake" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DCMAKE_PREFIX_PATH="$prefix_path" -DQUORVEL_STORMLIB_PREFIX="$storm" \
    -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_CROSSCOMPILING_EMULATOR="$here/wine-run.sh" \
    -DQUORVEL_GRAPHICSMAGICK=OFF \
    -DQUORVEL_BUILD_TESTS=$([ "$tests" = 1 ] && echo ON || echo OFF) -DQUORVEL_BUILD_BENCH=OFF \
    "$@" >"$out/configure.log"
cmake --build "$build" --parallel "${QUORVEL_WINDOWS_JOBS:-$(nproc)}"
version=$(sed -n 's/^project(Quorvel VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
name="quorvel-$version-win64"

# The portable folder: the programs and what they load, beside each other.
stage="$out/$name"
rm -rf "$stage"
mkdir -p "$stage"
bin="$build/bin"
cp "$bin/Quorvel.exe" "$bin/quorvel-cli.exe" "$bin/Rovex.exe" "$bin/quorvel-cli-pictures.dll" "$stage/"
cp -r "$bin/data" "$bin/demo" "$bin/translations" "$stage/"
cp /usr/share/qt6/translations/qtbase_ko.qm "$stage/translations/"
for plugin in platforms/qwindows.dll styles/qwindowsvistastyle.dll imageformats/qgif.dll imageformats/qico.dll \
    imageformats/qjpeg.dll tls/qschannelbackend.dll tls/qcertonlybackend.dll; do
    if [ -f "$qt/plugins/$plugin" ]; then
        mkdir -p "$stage/plugins/$(dirname "$plugin")"
        cp "$qt/plugins/$plugin" "$stage/plugins/$plugin"
    fi
done
# Qt's folders (plugins, translations) lie in the program's own folder.
printf '[Paths]\nPrefix=.\n' >"$stage/qt.conf"
bash "$here/copy-dlls.sh" "$stage" "$qt/bin"
# Symbols help nobody there: MinGW's libstdc++ alone carries 22 MB of them.
find "$stage" \( -name '*.exe' -o -name '*.dll' \) -exec x86_64-w64-mingw32-strip --strip-unneeded {} +
cp "$root/README.md" "$stage/README.md"
cp "$root/LICENSE" "$stage/LICENSE.txt"

rm -f "$out/$name.zip"
(cd "$out" && cmake -E tar cf "$name.zip" --format=zip "$name")

# The installer lists exactly the files it puts down, and its uninstaller removes those.
lists="$build/installer"
mkdir -p "$lists"
(cd "$stage" && find . -type d | sed 's|^\./\?||' | sed '/^$/d' | sort) >"$lists/folders.txt"
(cd "$stage" && find . -type f | sed 's|^\./||' | sort) >"$lists/files.txt"
python3 "$here/installer-lists.py" "$lists" "$stage"
makensis -V2 -DVERSION="$version" -DSTAGE="$stage" -DLISTS="$lists" -DOUTFILE="$out/$name-setup.exe" \
    "$here/installer.nsi" >"$out/installer.log"
end=$(date +%s)
echo "Windows build: libraries $((deps_done - start)) s, programs and packages $((end - deps_done)) s"
echo "$out/$name.zip"
echo "$out/$name-setup.exe"
