#!/usr/bin/env bash
# Builds the Debian package from the build folder and installs it with apt-get, so that its
# dependencies resolve from Debian's own package names; runs the installed programs, as root
# and as a user who is not (import into the per-user data folder, convert); removes the
# package again.
#   --deb FILE --tilesets DIR   test that package, importing those tileset files (no build)
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=$(realpath -m "${QUORVEL_BUILD_DIR:-build}")
deb=
tilesets=$build_dir/tools/demo-kit/tileset
while [ $# -gt 0 ]; do
    case $1 in
    --deb) deb=$(realpath "$2"); shift 2 ;;
    --tilesets) tilesets=$(realpath "$2"); shift 2 ;;
    *) echo "usage: $0 [--deb FILE --tilesets DIR]" >&2; exit 2 ;;
    esac
done
sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
apt=("${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -y -q)
fail() {
    echo "package test: FAIL: $*" >&2
    exit 1
}

if dpkg-query -W -f='${Status}' quorvel 2>/dev/null | grep -q 'install ok installed'; then
    echo "package test skipped: quorvel is installed on this machine already, and the test would remove it" >&2
    exit 0
fi
[ -n "$deb" ] || deb=$(bash tools/package.sh)
version=$(dpkg-deb -f "$deb" Version)
echo "package test: $(basename "$deb"), depends: $(dpkg-deb -f "$deb" Depends)"

work=$(mktemp -d)
chmod 755 "$work"
cleanup() {
    "${apt[@]}" purge quorvel >/dev/null 2>&1 || true
    rm -rf "$work"
}
trap cleanup EXIT
"${apt[@]}" install "$deb" >"$work/apt.log" 2>&1 || {
    cat "$work/apt.log" >&2
    fail "apt-get install $deb"
}

[ "$(command -v quorvel-cli)" = /usr/bin/quorvel-cli ] || fail "quorvel-cli is not /usr/bin/quorvel-cli"
[ "$(quorvel-cli --version)" = "quorvel-cli $version" ] || fail "quorvel-cli --version does not say $version"
for program in /usr/lib/quorvel/{Quorvel,Rovex,quorvel-cli,quorvel-cli-pictures.so}; do
    ! ldd "$program" | grep 'not found' || fail "$program misses libraries"
done
QT_QPA_PLATFORM=offscreen quorvel --screenshot "$work/window.png" 2>/dev/null || fail "quorvel does not start"
QT_QPA_PLATFORM=offscreen quorvel --lang ko --screenshot "$work/window-ko.png" 2>/dev/null || fail "quorvel --lang ko"
QT_QPA_PLATFORM=offscreen quorvel --lang en --screenshot "$work/window-en.png" 2>"$work/english.log" || fail "quorvel --lang en"
! grep -q 'English texts are missing' "$work/english.log" || fail "quorvel finds no English texts"
! cmp -s "$work/window-ko.png" "$work/window-en.png" || fail "quorvel looks the same in English and Korean"

# A user who cannot write the installed data folder (as root: nobody, whom the permission bits stop).
home=$work/home
mkdir -p "$home" "$work/shared"
cp -r "$tilesets" "$work/shared/game"
chmod -R a+rX "$work/shared"
as_user=()
if [ "$(id -u)" -eq 0 ]; then
    chown nobody: "$home"
    as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups --)
fi
user_run() {
    env -u XDG_DATA_HOME HOME="$home" "${as_user[@]}" "$@"
}
data_before=$(cd /usr/share/quorvel/data && sha256sum ./*)
user_run quorvel-cli import-tilesets "$work/shared/game" >"$work/import.log" 2>&1 || {
    cat "$work/import.log" >&2
    fail "import-tilesets as a user"
}
grep -q "writing into $home/.local/share/quorvel/data" "$work/import.log" || fail "the import did not go to the per-user data folder"
[ -f "$home/.local/share/quorvel/data/Jungletable.db" ] || fail "no Jungle table in the per-user data folder"
[ "$(cd /usr/share/quorvel/data && sha256sum ./*)" = "$data_before" ] || fail "the installed data folder changed"
user_run quorvel-cli convert --picture /usr/share/quorvel/demo/demo-jungle-64.png \
    --map /usr/share/quorvel/demo/demo-jungle-64.scm --out "$home/islands.scm" --seed 1 >/dev/null ||
    fail "convert as a user"
[ -s "$home/islands.scm" ] || fail "convert as a user wrote no map"
echo "package test: installed, ran as root and as a user, removed: passed"
