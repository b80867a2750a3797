#!/usr/bin/env bash
# Builds the Windows programs (build.sh) and tests them under Wine on a virtual display of its
# own, in a private Wine prefix in a temporary folder:
#   - the logic's test suites built for Windows (ctest, Wine as the emulator);
#   - quorvel-cli.exe converts the shared real maps to the same bytes as the Linux build, also
#     in a folder and under a file name in Hangul;
#   - Quorvel.exe starts on the demo picture and saves a picture of its window;
#   - Rovex.exe loads a page from this machine and downloads what it names;
#   - the installer installs and its uninstaller removes everything, both silently.
# The Linux quorvel-cli to compare with: $QUORVEL_BUILD_DIR/bin (build/ by default), built when missing.
set -euo pipefail
shopt -s inherit_errexit
cd "$(dirname "$0")/../.."
root=$(pwd)
start=$(date +%s)
bash tools/windows/build.sh
built=$(date +%s)
if [ -z "${QUORVEL_IN_XVFB:-}" ]; then
    QUORVEL_IN_XVFB=1 QUORVEL_WINDOWS_BUILT=1 exec xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" \
        bash "$root/tools/windows/wine-tests.sh"
fi
