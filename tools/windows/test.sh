#!/usr/bin/env bash
# Builds the Windows programs (build.sh) and tests them under Wine on a virtual display of its
# own (xvfb-run), in a private Wine prefix in a temporary folder (wine-tests.sh).
set -euo pipefail
shopt -s inherit_errexit
cd "$(dirname "$0")/../.."
start=$(date +%s)
bash tools/windows/build.sh
built=$(date +%s)
xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" bash tools/windows/wine-tests.sh
echo "Windows: build $((built - start)) s, tests under Wine $(($(date +%s) - built)) s"
