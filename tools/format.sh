#!/usr/bin/env bash
# Formats the C++ sources (every tracked .cpp and .h) by .clang-format, with Debian 12's
# clang-format 14, installed here when missing. --check changes nothing: it lists the files
# clang-format would change, with how many of their lines, and fails when there are any.
set -euo pipefail
cd "$(dirname "$0")/.."
mode=${1:-}
if [ -n "$mode" ] && [ "$mode" != --check ]; then
    echo "usage: $0 [--check]" >&2
    exit 2
fi
command -v clang-format >/dev/null || bash tools/apt-install.sh clang-format
mapfile -t files < <(git ls-files '*.cpp' '*.h')
if [ "$mode" != --check ]; then
    clang-format -i --style=file "${files[@]}"
    exit 0
fi
changed_files=0
changed_lines=0
for file in "${files[@]}"; do
    # The lines of the file that the formatted text no longer has as they are.
    lines=$(clang-format --style=file "$file" \
        | diff --old-line-format='-%L' --new-line-format='' --unchanged-line-format='' "$file" - | wc -l || true)
    if [ "$lines" -gt 0 ]; then
        echo "$file: $lines"
        changed_files=$((changed_files + 1))
        changed_lines=$((changed_lines + lines))
    fi
done
total=$(cat "${files[@]}" | wc -l)
echo "clang-format would change $changed_lines of $total lines in $changed_files of ${#files[@]} files"
[ "$changed_files" -eq 0 ]
