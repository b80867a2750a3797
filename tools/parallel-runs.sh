#!/usr/bin/env bash
# Starts many converts and renders at once that share one temporary folder (TMPDIR), as runs on
# one machine do, and fails when any of them fails or leaves anything behind there.
# Usage: tools/parallel-runs.sh BIN_DIR [RUNS]   (BIN_DIR holds quorvel-cli, data/ and demo/)
set -euo pipefail
bin=${1:?usage: parallel-runs.sh BIN_DIR [RUNS]}
runs=${2:-200}
cli=$bin/quorvel-cli
map=$bin/demo/demo-jungle-64.scm
picture=$bin/demo/demo-jungle-64.png
for needed in "$cli" "$map" "$picture" "$bin/data"; do
    [ -e "$needed" ] || { echo "parallel-runs: $needed is missing (build first)" >&2; exit 1; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/tmp" "$work/out" "$work/log"
export TMPDIR=$work/tmp
start=${EPOCHREALTIME/./}
pids=()
for ((i = 0; i < runs; i++)); do
    if ((i % 2 == 0)); then
        "$cli" convert --picture "$picture" --map "$map" --out "$work/out/$i.scm" --render "$work/out/$i.png" \
            --data "$bin/data" --seed "$i" >"$work/log/$i" 2>&1 &
    else
        "$cli" render "$map" --out "$work/out/$i.png" --data "$bin/data" >"$work/log/$i" 2>&1 &
    fi
    pids+=($!)
done
failed=0
for ((i = 0; i < runs; i++)); do
    if ! wait "${pids[$i]}"; then
        failed=$((failed + 1))
        echo "parallel-runs: run $i failed: $(head -c 400 "$work/log/$i")" >&2
    fi
done
elapsed=$(( ${EPOCHREALTIME/./} - start ))
seconds=$((elapsed / 1000000)).$(printf %03d $((elapsed / 1000 % 1000)))
left=$(find "$work/tmp" -mindepth 1 | wc -l)
echo "parallel-runs: $runs runs sharing one TMPDIR in $seconds s: $failed failed, $left entries left in TMPDIR"
[ "$failed" -eq 0 ] && [ "$left" -eq 0 ]
