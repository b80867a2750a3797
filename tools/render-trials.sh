#!/usr/bin/env bash
# Kill and disk-full trials of render: each trial starts a render over an old picture and ends it
# with SIGKILL after a random delay, or runs it on a small file system filled to a random level;
# after the next run the picture must be the old one or the whole new one, with nothing beside it.
# Usage: tools/render-trials.sh BIN_DIR [KILL_TRIALS] [FULL_TRIALS]   (disk-full trials need root)
set -euo pipefail
bin=${1:?usage: render-trials.sh BIN_DIR [KILL_TRIALS] [FULL_TRIALS]}
kills=${2:-200}
fulls=${3:-30}
cli=$bin/quorvel-cli
map=$bin/demo/demo-jungle-64.scm
work=$(mktemp -d)
disk=$work/disk
cleanup() {
    if mountpoint -q "$disk"; then umount "$disk"; fi
    rm -rf "$work"
}
trap cleanup EXIT
export TMPDIR=$work/tmp
mkdir "$TMPDIR" "$work/pictures" "$disk"
render() { "$cli" render "$map" --data "$bin/data" "$@"; }
render --out "$work/old.png" --tilesize 16 >"$work/log" 2>&1
render --out "$work/new.png" >"$work/log" 2>&1

# What a folder holds besides the picture, and whether the picture is the old or the new one.
check() {
    local folder=$1 picture=$2 what
    if cmp -s "$picture" "$work/old.png"; then what=old
    elif cmp -s "$picture" "$work/new.png"; then what=new
    else what=broken; fi
    local others
    others=$(find "$folder" -mindepth 1 -not -name "$(basename "$picture")" -not -name filler | wc -l)
    echo "$what $others"
}

declare -A counts=()
for ((i = 0; i < kills; i++)); do
    cp "$work/old.png" "$work/pictures/p.png"
    render --out "$work/pictures/p.png" >"$work/log" 2>&1 &
    pid=$!
    sleep "0.0$(printf %02d $((RANDOM % 30)))"
    kill -KILL "$pid" 2>>"$work/log" || true
    { wait "$pid" || true; } 2>>"$work/log"
    before=$(check "$work/pictures" "$work/pictures/p.png")
    "$cli" inspect "$map" >"$work/log" 2>&1 # the next run sweeps what the killed one left
    after=$(check "$work/pictures" "$work/pictures/p.png")
    counts["kill: ${before%% *} picture, ${before##* } left before the next run, ${after##* } after"]+=x
done

full_trials=0
if ((fulls > 0)) && mount -t tmpfs -o size=256k quorvel-trials "$disk" 2>>"$work/log"; then
    for ((i = 0; i < fulls; i++)); do
        find "$disk" -mindepth 1 -delete
        cp "$work/old.png" "$disk/p.png"
        # Fill all but 0 to 120 KiB: the new picture (some 140 KiB) never fits.
        yes xxxxxxxxxxxxxxx >"$disk/filler" 2>>"$work/log" || true
        truncate -s "-$(((RANDOM % 31) * 4))K" "$disk/filler"
        if render --out "$disk/p.png" >"$work/log" 2>&1; then status=done; else status=failed; fi
        grep -q "the disk is full (No space left on device)" "$work/log" && said=said || said=unsaid
        "$cli" inspect "$map" >"$work/log" 2>&1 || true
        after=$(check "$disk" "$disk/p.png")
        counts["disk full: render $status, reason $said, ${after%% *} picture, ${after##* } left after the next run"]+=x
        full_trials=$((full_trials + 1))
    done
fi
for key in "${!counts[@]}"; do
    echo "${#counts[$key]} × $key"
done | sort -rn
echo "render-trials: $kills kill trials, $full_trials disk-full trials"
