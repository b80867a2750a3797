#!/usr/bin/env bash
# The bash completion of quorvel-cli, run as bash-completion runs it: commands, the options of
# the command typed (as the built program's help lists them), tileset names and files by kind.
# Arguments: the completion file, the folder of the built quorvel-cli.
set -euo pipefail
completion=$(realpath "$1")
export PATH=$(realpath "$2"):$PATH
loader=/usr/share/bash-completion/bash_completion
[ -f "$loader" ] || { echo "bash-completion is not installed (tools/install-deps.sh --all)"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
touch map.scm other.scx picture.png notes.txt StarDat.mpq
mkdir folder

# Each case: the words typed (the last one being completed) | words that must be offered |
# words that must not be.
cases=(
    "quorvel-cli co|convert colours|inspect"
    "quorvel-cli gen|generate-table generate-lumina|"
    "quorvel-cli -|--help --quiet --version -q|--picture"
    "quorvel-cli convert --|--picture --map --out --tileset --assign --seed --vary --data --help|--colour --tilesize"
    "quorvel-cli -q convert --t|--tileset|--tilesize"
    "quorvel-cli render --t|--tilesize|--tileset"
    "quorvel-cli nearest --c|--colour --color|"
    "quorvel-cli convert --tileset |Badlands Space Installation Ash Jungle Desert Ice Twilight|map.scm"
    "quorvel-cli palette --tileset I|Installation Ice|Ash"
    "quorvel-cli convert --map |map.scm other.scx folder|picture.png notes.txt"
    "quorvel-cli convert --picture |picture.png folder|map.scm notes.txt"
    "quorvel-cli convert --data |folder|map.scm"
    "quorvel-cli inspect |map.scm other.scx|picture.png"
    "quorvel-cli import-tilesets |StarDat.mpq folder|picture.png"
    "quorvel-cli palette --order |hue lumina|"
    "quorvel-cli help |convert render|--help"
)
failed=0
for case in "${cases[@]}"; do
    IFS='|' read -r typed offered refused <<<"$case"
    got=$(bash --norc -c '
        source "$1"
        source "$2"
        read -r -a COMP_WORDS <<<"$3"
        [[ $3 == *" " ]] && COMP_WORDS+=("")
        COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
        COMP_LINE=$3
        COMP_POINT=${#COMP_LINE}
        _quorvel_cli quorvel-cli "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
        printf "%s\n" "${COMPREPLY[@]}"' completion "$loader" "$completion" "$typed")
    for word in $offered; do
        grep -qx -- "$word/\{0,1\}" <<<"$got" || { echo "FAIL: \"$typed\" does not offer $word (offers: $(echo $got))"; failed=1; }
    done
    for word in $refused; do
        ! grep -qx -- "$word" <<<"$got" || { echo "FAIL: \"$typed\" offers $word"; failed=1; }
    done
done
[ "$failed" -eq 0 ] || exit 1
echo "bash completion: ${#cases[@]} cases passed"
