#!/usr/bin/env bash
# Builds the Debian packages from the build folder and installs them with apt-get, so that
# their dependencies resolve from Debian's own package names: first quorvel alone (with
# quorvel-data, without the recommended updater and so without Qt WebEngine), then
# quorvel-updater. Runs the installed programs, as root and as a user who is not (import into
# the per-user data folder, convert); checks the man pages and the bash completion; purges
# the packages again.
#   --deb FILE... --tilesets DIR   test those packages, importing those tileset files (no build)
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=$(realpath -m "${QUORVEL_BUILD_DIR:-build}")
debs=()
tilesets=$build_dir/tools/demo-kit/tileset
while [ $# -gt 0 ]; do
    case $1 in
    --deb) debs+=("$(realpath "$2")"); shift 2 ;;
    --tilesets) tilesets=$(realpath "$2"); shift 2 ;;
    *) echo "usage: $0 [--deb FILE... --tilesets DIR]" >&2; exit 2 ;;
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
if [ ${#debs[@]} -eq 0 ]; then
    built=$(bash tools/package.sh)
    mapfile -t debs <<<"$built"
fi
deb_of() {
    local deb
    for deb in "${debs[@]}"; do
        [ "$(dpkg-deb -f "$deb" Package)" != "$1" ] || { echo "$deb"; return; }
    done
    fail "no package $1 among ${debs[*]}"
}
deb=$(deb_of quorvel)
version=$(dpkg-deb -f "$deb" Version)
upstream_version=${version%-*}
for package in quorvel quorvel-data quorvel-updater; do
    echo "package test: $(basename "$(deb_of $package)"), depends: $(dpkg-deb -f "$(deb_of $package)" Depends)"
done
[ "$(dpkg-deb -f "$(deb_of quorvel-data)" Architecture)" = all ] || fail "quorvel-data is not Architecture: all"
! dpkg-deb -f "$deb" Depends | grep -q 'quorvel-updater\|webengine' || fail "quorvel depends on the updater or on WebEngine"
dpkg-deb -f "$deb" Recommends | grep -q "quorvel-updater (= $version)" || fail "quorvel does not recommend quorvel-updater"

work=$(mktemp -d)
chmod 755 "$work"
cleanup() {
    "${apt[@]}" purge quorvel-updater quorvel quorvel-data >/dev/null 2>&1 || true
    rm -rf "$work"
}
trap cleanup EXIT
install_packages() {
    "${apt[@]}" install --no-install-recommends "$@" >"$work/apt.log" 2>&1 || {
        cat "$work/apt.log" >&2
        fail "apt-get install $*"
    }
    # What it took: the download and the disk space.
    sed -n 's/^\(Need to get .*\|After this operation, .*\)/  apt: \1/p' "$work/apt.log"
}
webengine_installed() {
    dpkg-query -W -f='${Status}' libqt6webenginecore6 2>/dev/null | grep -q 'install ok installed'
}
webengine_before=no
! webengine_installed || webengine_before=yes
# The programs without the updater: no Rovex and no WebEngine come with them.
echo "package test: quorvel and quorvel-data, without recommends"
install_packages "$deb" "$(deb_of quorvel-data)"
[ ! -e /usr/lib/quorvel/Rovex ] || fail "Rovex is installed without quorvel-updater"
[ "$webengine_before" = yes ] || ! webengine_installed || fail "Qt WebEngine came with quorvel alone"
[ "$(quorvel-cli --version)" = "quorvel-cli $upstream_version" ] || fail "quorvel-cli --version without the updater"
echo "package test: quorvel-updater on top"
install_packages "$(deb_of quorvel-updater)"
[ "$(command -v rovex)" = /usr/bin/rovex ] || fail "rovex is not /usr/bin/rovex"
rovex --help | grep -q '^Usage: ' || fail "rovex --help"
[ "$(rovex --version)" = "Rovex 1.37 (revision 5)" ] || fail "rovex --version: $(rovex --version)"

[ "$(command -v quorvel-cli)" = /usr/bin/quorvel-cli ] || fail "quorvel-cli is not /usr/bin/quorvel-cli"
[ "$(quorvel-cli --version)" = "quorvel-cli $upstream_version" ] || fail "quorvel-cli --version does not say $upstream_version"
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

# A man page for each program, quorvel-cli's with every command and its options.
for page in quorvel quorvel-cli rovex; do
    [ -s "/usr/share/man/man1/$page.1.gz" ] || fail "no man page $page(1)"
done
for command in $(quorvel-cli --help | awk '/^Commands:/ { on = 1; next } on && /^$/ { exit } on && /^  [a-z]/ { print $1 }'); do
    zcat /usr/share/man/man1/quorvel-cli.1.gz | grep -q "^\.SS $command\$" || fail "quorvel-cli(1) lacks the command $command"
done
zcat /usr/share/man/man1/quorvel-cli.1.gz | grep -q '^\.B \\-\\-tileset NAME' || fail "quorvel-cli(1) lacks the commands' options"
# The completion where bash-completion loads it from, defining the completion of quorvel-cli.
completion=/usr/share/bash-completion/completions/quorvel-cli
[ -f "$completion" ] || fail "no bash completion in $completion"
bash -c "source $completion && complete -p quorvel-cli" | grep -q '_quorvel_cli' || fail "the completion does not complete quorvel-cli"

"${apt[@]}" purge quorvel-updater quorvel quorvel-data >"$work/apt.log" 2>&1 || fail "apt-get purge"
[ ! -e /usr/lib/quorvel ] && [ ! -e /usr/share/quorvel ] && [ ! -e /usr/share/doc/quorvel ] || fail "files left after the purge"
echo "package test: installed alone and with the updater, ran as root and as a user, purged: passed"
