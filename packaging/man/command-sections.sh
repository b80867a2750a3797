#!/usr/bin/env bash
# Writes a help2man include file with one subsection per command of quorvel-cli, made from
# "quorvel-cli COMMAND --help": the usage line, the summary, the arguments and every option.
# The data folder's paragraph, which ends each command's help, is left to the page's own.
# Arguments: the program, the output file, an include file of the page's other sections.
set -euo pipefail
program=$1
out=$2
others=$3
commands=$("$program" --help | awk '/^Commands:/ { on = 1; next } on && /^$/ { exit } on && /^  [a-z]/ { print $1 }')
[ -n "$commands" ] || { echo "no commands in $program --help" >&2; exit 1; }
{
    echo '[COMMANDS]'
    for command in $commands; do
        "$program" "$command" --help | awk -v command="$command" '
            function roff(text) {
                gsub(/\\/, "\\e", text)
                gsub(/-/, "\\-", text)
                sub(/^[.'"'"']/, "\\\\\\&&", text)
                return text
            }
            function flush() {
                if (term != "") printf ".TP\n.B %s\n%s\n", roff(term), roff(body)
                term = ""; body = ""
            }
            NR == 1 { sub(/^Usage: /, ""); printf ".SS %s\n.B %s\n.PP\n", command, roff($0); next }
            /^(Arguments|Options):$/ { flush(); table = 1; if ($0 == "Options:") options = 1; printf ".PP\n%s\n", $0; next }
            table && /^$/ { flush(); if (options) exit; table = 0; next }
            table && /^      / { sub(/^ +/, ""); body = body " " $0; next }
            table && /^  / {
                flush()
                line = substr($0, 3)
                split_at = match(line, /  +/)
                if (split_at) { term = substr(line, 1, split_at - 1); body = substr(line, split_at); sub(/^ +/, "", body) }
                else { term = line; body = "" }
                next
            }
            /^$/ { next }
            !table { print roff($0) }
            END { flush() }
        '
    done
    echo
    cat "$others"
} >"$out"
