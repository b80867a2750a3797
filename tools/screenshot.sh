#!/usr/bin/env bash
# Makes docs/screenshot.png: the main window, offscreen, with the demo picture loaded and
# filled automatically (the fill is random, so every run differs a little).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/build.sh
build_dir=${QUORVEL_BUILD_DIR:-build}
mkdir -p docs
QT_QPA_PLATFORM=offscreen "$build_dir/bin/Quorvel" --screenshot docs/screenshot.png \
    --picture "$build_dir/bin/demo/demo-jungle-64.png"
echo "Wrote docs/screenshot.png"
