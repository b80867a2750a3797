#!/usr/bin/env bash
# Runs a Windows program of the build under Wine: the emulator of the Windows build's tests.
# Qt's and MinGW's DLLs are found through WINEPATH; the Wine prefix is QUORVEL_WINEPREFIX (a
# private one in a temporary folder, made by tools/windows/test.sh), never the user's own.
set -euo pipefail
: "${QUORVEL_WINEPREFIX:?set QUORVEL_WINEPREFIX to a private Wine prefix (tools/windows/test.sh does)}"
cache=${QUORVEL_WINDOWS_CACHE:-/var/cache/quorvel-windows}
qt_bin=$(ls -d "$cache"/qt6-base-*/bin | tail -n 1)
# Wine shows the root folder as drive Z: (its default); no winepath, which starts Wine each time.
to_windows() { local path=$1; printf 'Z:%s' "${path//\//\\}"; }
export WINEPREFIX=$QUORVEL_WINEPREFIX
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=;winedbg.exe=d}
export WINEPATH="$(to_windows "$qt_bin");$(to_windows /usr/lib/gcc/x86_64-w64-mingw32/12-posix);$(to_windows /usr/x86_64-w64-mingw32/lib)"
export QT_PLUGIN_PATH=${QT_PLUGIN_PATH:-$(to_windows "$qt_bin/../plugins")}
# Listing a suite's tests (CTest does it before running them) is tried again when it fails: a
# process ending at once crashed there now and then (under load), and a failed listing stops
# the whole run. Only a complete listing is passed on.
case " $* " in
*" --gtest_list_tests "*)
    for _ in 1 2; do
        listing=$(wine "$@") && { printf '%s\n' "$listing"; exit 0; }
    done ;;
esac
exec wine "$@"
