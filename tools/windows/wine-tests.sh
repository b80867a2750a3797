#!/usr/bin/env bash
# The Windows build's tests under Wine (run by test.sh on a display of its own):
#   1. the suites built for Windows (ctest, Wine as the emulator);
#   2. quorvel-cli.exe converts the shared real maps to the same bytes as the Linux quorvel-cli
#      ($QUORVEL_BUILD_DIR/bin, build/ by default), also in a folder and a file named in Hangul;
#   3. Quorvel.exe starts on the demo picture, fills and saves a picture of its window
#      (QUORVEL_WINDOWS_SCREENSHOT=FILE keeps it);
#   4. Rovex.exe starts and asks the local page for its instructions;
#   5. the installer installs silently, the installed programs run, the uninstaller removes
#      everything it installed, silently.
set -euo pipefail
shopt -s inherit_errexit
cd "$(dirname "$0")/../.."
root=$(pwd)
version=$(sed -n 's/^project(Quorvel VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
stage="$root/build-windows/quorvel-$version-win64"
setup="$root/build-windows/quorvel-$version-win64-setup.exe"
linux_cli="$root/${QUORVEL_BUILD_DIR:-build}/bin/quorvel-cli"
shared=${QUORVEL_SHARED_DIR:-$root/../shared}
[ -x "$linux_cli" ] || { echo "no Linux quorvel-cli at $linux_cli (bash tools/build.sh first)" >&2; exit 1; }
# Like the suites, the comparison skips with a message where the shared maps are not beside the clone.
[ -d "$shared/fixtures/maps" ] || echo "note: no shared maps at $shared: the map comparison is skipped"

work=$(mktemp -d)
server=
cleanup() {
    [ -n "$server" ] && kill "$server" 2>>"$work/quiet.log" || true
    WINEPREFIX="$work/prefix" wineserver -k 2>>"$work/quiet.log" || true
    rm -rf "$work"
}
trap cleanup EXIT
export QUORVEL_WINEPREFIX="$work/prefix" WINEPREFIX="$work/prefix"
# No Mono, no Gecko; a crash ends the program at once instead of waiting in the debugger.
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winedbg.exe=d"
wineboot -i >>"$work/quiet.log" 2>&1 || true
failures=0
fail() { echo "FAILED: $*" >&2; failures=$((failures + 1)); }
# Wine shows the root folder as drive Z: (its default); no winepath, which starts Wine each time.
win() { local path=$1; printf 'Z:%s' "${path//\//\\}"; }

echo "1. the Windows suites"
# A test that starts a second Windows program hung now and then (never twice running) while the
# machine was loaded: such a test gets a second run; one failing twice fails.
(cd build-windows/build && ctest --output-on-failure --no-tests=error --timeout 120 -j 4 --repeat until-pass:2) ||
    fail "the Windows suites"

echo "2. quorvel-cli.exe and the Linux quorvel-cli write the same maps"
hangul="$work/지도 모음"
mkdir -p "$work/ascii" "$hangul"
# The first line of a refusal, without the paths it names.
refusal() { tail -n 1 "$1" | sed 's/ (.*//'; }
for map in "$shared"/fixtures/maps/*.sc[mx]; do
    [ -f "$map" ] || continue
    name=$(basename "$map")
    read -r width height tileset < <(python3 "$root/tools/windows/map-picture.py" size "$linux_cli" "$map")
    # A picture of the tileset's own colours, as large as the map.
    "$linux_cli" palette --tileset "$tileset" --data "$stage/data" >"$work/palette.txt"
    python3 "$root/tools/windows/map-picture.py" picture "$work/palette.txt" "$width" "$height" "$work/$name.ppm"
    linux_status=0
    "$linux_cli" convert --picture "$work/$name.ppm" --map "$map" --out "$work/linux-$name" --seed 21 \
        --data "$stage/data" >>"$work/quiet.log" 2>"$work/linux.err" || linux_status=$?
    cp "$map" "$work/ascii/$name"
    cp "$work/$name.ppm" "$hangul/그림 $name.ppm"
    cp "$map" "$hangul/지도 $name"
    for where in ascii hangul; do
        if [ $where = ascii ]; then
            picture="$work/$name.ppm" in="$work/ascii/$name" out="$work/ascii/out-$name"
        else
            picture="$hangul/그림 $name.ppm" in="$hangul/지도 $name" out="$hangul/결과 $name"
        fi
        status=0
        timeout 120 wine "$stage/quorvel-cli.exe" convert --picture "$(win "$picture")" --map "$(win "$in")" --out "$(win "$out")" \
            --seed 21 >>"$work/quiet.log" 2>"$work/windows.err" || status=$?
        shown=${out#"$work"/}
        if [ "$status" -ne "$linux_status" ]; then
            fail "$name ($where): quorvel-cli.exe exits $status, the Linux one $linux_status: $(tail -n 1 "$work/windows.err")"
        elif [ "$linux_status" -ne 0 ]; then
            if [ "$(refusal "$work/windows.err")" = "$(refusal "$work/linux.err")" ]; then
                echo "   $name ($where): refused by both: $(refusal "$work/linux.err")"
            else
                fail "$name ($where): refused otherwise: $(tail -n 1 "$work/windows.err")"
            fi
        elif cmp -s "$work/linux-$name" "$out"; then
            echo "   $name ($where): the same $(stat -c %s "$out") bytes ($shown)"
        else
            fail "$name ($where): $shown differs from the Linux map"
        fi
    done
done
# At least one map is written, or the comparison compared nothing.
if [ -d "$shared/fixtures/maps" ]; then
    ls "$work"/linux-*.sc[mx] >>"$work/quiet.log" 2>&1 || fail "no shared map was converted"
fi

echo "3. Quorvel.exe starts, loads the demo picture, fills and shows it"
shot="$work/quorvel-window.png"
timeout 120 wine "$stage/Quorvel.exe" --lang ko --screenshot "$(win "$shot")" --picture "$(win "$stage/demo/demo-jungle-64.png")" \
    >>"$work/quiet.log" 2>&1 || fail "Quorvel.exe --screenshot"
if [ -s "$shot" ] && python3 "$root/tools/windows/map-picture.py" png-size "$shot" | grep -q '^[0-9]\+ [0-9]\+$'; then
    echo "   window picture $(python3 "$root/tools/windows/map-picture.py" png-size "$shot")"
    [ -n "${QUORVEL_WINDOWS_SCREENSHOT:-}" ] && cp "$shot" "$QUORVEL_WINDOWS_SCREENSHOT"
else
    fail "Quorvel.exe wrote no picture of its window"
fi

echo "4. Rovex.exe asks the local page"
page="$work/page"
mkdir -p "$page/rovexadb"
printf '<html><body><p>DATA, 1.38, http://127.0.0.1:1/files/none</p><p>Quorvel 1.38</p></body></html>\n' \
    >"$page/rovexadb/href.html"
python3 -u -m http.server 0 --bind 127.0.0.1 --directory "$page" >"$work/server.log" 2>&1 &
server=$!
port=
for _ in $(seq 50); do
    port=$(sed -n 's/.* port \([0-9]*\).*/\1/p' "$work/server.log")
    [ -n "$port" ] && break
    sleep 0.1
done
[ -n "$port" ] || fail "the page server did not start"
ROVEX_PAGE_ADDRESS="http://127.0.0.1:$port/rovexadb/href.html" timeout 60 \
    wine "$stage/Rovex.exe" Gravlen 1.37 "$(win "$stage/Quorvel.exe")" >>"$work/quiet.log" 2>&1 &
rovex=$!
for _ in $(seq 300); do
    grep -q 'GET /rovexadb/href.html?title=Gravlen&ver=1.37&uver=5' "$work/server.log" && break
    sleep 0.1
done
grep -q 'GET /rovexadb/href.html?title=Gravlen&ver=1.37&uver=5' "$work/server.log" &&
    echo "   the page was asked for with the query values" || fail "Rovex.exe did not ask for its page"
kill "$rovex" 2>>"$work/quiet.log" || true
wine taskkill /f /im Rovex.exe >>"$work/quiet.log" 2>&1 || true

echo "5. the installer and the uninstaller, silently"
target='C:\QuorvelTest'
installed="$WINEPREFIX/drive_c/QuorvelTest"
menu="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Quorvel"
timeout 300 wine "$setup" /S "/D=$target" >>"$work/quiet.log" 2>&1 || fail "the silent install"
wineserver -w
missing=$(cd "$stage" && find . -type f | while read -r file; do [ -f "$installed/$file" ] || echo "$file"; done)
[ -z "$missing" ] && echo "   $(cd "$stage" && find . -type f | wc -l) files installed" || fail "not installed: $missing"
[ -f "$menu/Quorvel.lnk" ] && [ -f "$installed/Uninstall.exe" ] || fail "no Start-menu entry or no uninstaller"
wine "$installed/quorvel-cli.exe" --version 2>>"$work/quiet.log" | grep -q "quorvel-cli $version" || fail "the installed quorvel-cli.exe"
timeout 300 wine "$installed/Uninstall.exe" /S >>"$work/quiet.log" 2>&1 || fail "the silent uninstall"
# The uninstaller runs on from a copy of itself and ends when it has removed everything.
for _ in $(seq 600); do
    [ -e "$installed" ] || break
    sleep 0.1
done
wineserver -w
[ ! -e "$installed" ] && [ ! -e "$menu" ] && echo "   everything removed" ||
    fail "left after the uninstall: $(find "$installed" "$menu" 2>>"$work/quiet.log" | head -n 5)"

[ "$failures" -eq 0 ] || { echo "$failures Windows checks failed" >&2; exit 1; }
echo "Windows checks passed"
