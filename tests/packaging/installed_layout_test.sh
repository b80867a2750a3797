#!/usr/bin/env bash
# cmake --install into an empty prefix: every file where it belongs, the desktop entry and the
# metainfo pass their validators (AppStream's without the network: the project's address is an
# example domain), both carry Korean names, each of the three packages' components has its
# copyright and changelogs, and the installed programs run from the links in bin with the
# installed demo data. Arguments: the build folder, the project version.
set -euo pipefail
build=$1
version=$2
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
prefix=$root/usr
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

cmake --install "$build" --prefix "$prefix" >/dev/null
id=example.quorvel.quorvel
for file in bin/quorvel bin/quorvel-cli bin/rovex \
    lib/quorvel/Quorvel lib/quorvel/quorvel-cli lib/quorvel/quorvel-cli-pictures.so lib/quorvel/Rovex \
    share/quorvel/data/Jungletable.db share/quorvel/data/DEMO-DATA.txt \
    share/quorvel/demo/demo-jungle-64.scm share/quorvel/demo/demo-jungle-64.png \
    share/quorvel/translations/quorvel_en.qm \
    share/applications/$id.desktop share/metainfo/$id.metainfo.xml \
    share/icons/hicolor/scalable/apps/$id.svg \
    share/man/man1/quorvel-cli.1.gz share/man/man1/quorvel.1.gz share/man/man1/rovex.1.gz \
    share/bash-completion/completions/quorvel-cli; do
    [ -e "$prefix/$file" ] || fail "$file is not installed"
done
for package in quorvel quorvel-data quorvel-updater; do
    for file in copyright changelog.gz changelog.Debian.gz; do
        [ -f "$prefix/share/doc/$package/$file" ] || fail "share/doc/$package/$file is not installed"
    done
    zcat "$prefix/share/doc/$package/changelog.Debian.gz" | head -1 | grep -q "^quorvel ($version-[0-9]*) " ||
        fail "$package's changelog.Debian has no Debian revision of $version"
done
# The licence once, in the machine-readable copyright file, with a year.
[ ! -e "$prefix/share/doc/quorvel/LICENSE" ] || fail "the licence is installed twice"
head -1 "$prefix/share/doc/quorvel/copyright" | grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/$' ||
    fail "the copyright file is not machine-readable"
grep -q '^Copyright: [0-9]\{4\}' "$prefix/share/doc/quorvel/copyright" || fail "the copyright file has no year"
# Each override of a lintian tag is installed for lintian to find.
for package in quorvel quorvel-data quorvel-updater; do
    [ -f "$prefix/share/lintian/overrides/$package" ] || fail "no lintian overrides for $package"
done
[ "$(readlink -f "$prefix/lib/quorvel/data")" = "$(readlink -f "$prefix/share/quorvel/data")" ] ||
    fail "lib/quorvel/data does not lead to share/quorvel/data"
[ "$(readlink -f "$prefix/lib/quorvel/translations")" = "$(readlink -f "$prefix/share/quorvel/translations")" ] ||
    fail "lib/quorvel/translations does not lead to share/quorvel/translations"
for size in 16 24 32 48 64 128 256; do
    file -b "$prefix/share/icons/hicolor/${size}x$size/apps/$id.png" | grep -q "PNG image data, $size x $size" ||
        fail "the ${size}x$size icon is not a PNG of that size"
done

desktop-file-validate "$prefix/share/applications/$id.desktop" || fail "desktop-file-validate"
for key in 'Name\[ko\]=' 'Comment\[ko\]=' 'GenericName\[ko\]='; do
    grep -q "^$key[^[:space:]]" "$prefix/share/applications/$id.desktop" || fail "the desktop entry has no $key"
done
grep -q '<name xml:lang="ko">[^<]' "$prefix/share/metainfo/$id.metainfo.xml" || fail "the metainfo has no Korean name"
grep -q '<summary xml:lang="ko">[^<]' "$prefix/share/metainfo/$id.metainfo.xml" || fail "the metainfo has no Korean summary"
appstreamcli validate --pedantic --no-net "$prefix/share/metainfo/$id.metainfo.xml" || fail "appstreamcli validate"
grep -q "<release version=\"$version\"" "$prefix/share/metainfo/$id.metainfo.xml" || fail "metainfo release is not $version"
zcat "$prefix/share/man/man1/quorvel-cli.1.gz" | grep -q 'import\\-tilesets' || fail "the man page lacks the commands"
zcat "$prefix/share/man/man1/quorvel-cli.1.gz" | grep -q 'XDG_DATA_HOME' || fail "the man page lacks the data folder"
zcat "$prefix/share/doc/quorvel/changelog.gz" | head -1 | grep -q "^Quorvel $version " || fail "changelog is not for $version"
# Every command of quorvel-cli has its subsection, and rovex(1) its arguments.
commands=$("$prefix/bin/quorvel-cli" --help | awk '/^Commands:/ { on = 1; next } on && /^$/ { exit } on && /^  [a-z]/ { print $1 }')
[ "$(echo "$commands" | wc -w)" -ge 9 ] || fail "quorvel-cli --help lists too few commands: $commands"
for command in $commands; do
    zcat "$prefix/share/man/man1/quorvel-cli.1.gz" | grep -q "^\.SS $command\$" || fail "quorvel-cli(1) lacks $command"
done
zcat "$prefix/share/man/man1/quorvel-cli.1.gz" | grep -q '^\.B \\-\\-vary$' || fail "quorvel-cli(1) lacks convert's options"
zcat "$prefix/share/man/man1/rovex.1.gz" | grep -q 'TARGET\\-FILE' || fail "rovex(1) lacks its arguments"
zcat "$prefix/share/man/man1/quorvel.1.gz" | grep -q 'opened at the start: a picture as the target picture' || fail "quorvel(1) lacks its FILE"

[ "$("$prefix/bin/quorvel-cli" --version)" = "quorvel-cli $version" ] || fail "quorvel-cli --version"
"$prefix/bin/quorvel-cli" convert --picture "$prefix/share/quorvel/demo/demo-jungle-64.png" \
    --map "$prefix/share/quorvel/demo/demo-jungle-64.scm" --out "$root/out.scm" --seed 1 >/dev/null ||
    fail "the installed quorvel-cli cannot convert the demo map with the installed data"
[ -s "$root/out.scm" ] || fail "convert wrote no map"
QT_QPA_PLATFORM=offscreen "$prefix/bin/quorvel" --screenshot "$root/window.png" 2>/dev/null ||
    fail "the installed Quorvel does not start with the installed data"
file -b "$root/window.png" | grep -q 'PNG image data' || fail "no window picture"
# The installed copy finds its English texts: the window differs from the Korean one, unwarned.
QT_QPA_PLATFORM=offscreen "$prefix/bin/quorvel" --lang ko --screenshot "$root/window-ko.png" 2>/dev/null ||
    fail "the installed Quorvel does not start in Korean"
QT_QPA_PLATFORM=offscreen "$prefix/bin/quorvel" --lang en --screenshot "$root/window-en.png" 2>"$root/english.log" ||
    fail "the installed Quorvel does not start in English"
! grep -q 'English texts are missing' "$root/english.log" || fail "the installed Quorvel finds no English texts"
! cmp -s "$root/window-ko.png" "$root/window-en.png" || fail "the installed Quorvel looks the same in English and Korean"
echo "installed layout under $prefix: all checks passed"
