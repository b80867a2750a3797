#!/usr/bin/env bash
# Installs, builds and runs the whole test suite, then the test of the Debian package.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh --all
# Named on: run.sh leaves them off in the same build folder.
bash tools/build.sh -DQUORVEL_BUILD_TESTS=ON -DQUORVEL_BUILD_BENCH=ON -DQUORVEL_BUILD_MAN_PAGES_AND_ICONS=ON \
    -DQUORVEL_DEBIAN_BUILD_FLAGS=ON -DQUORVEL_WARNINGS_AS_ERRORS=ON
build_dir=${QUORVEL_BUILD_DIR:-build}
if [ -f tests/interop/package-lock.json ]; then
    (cd tests/interop && npm ci --no-audit --no-fund --loglevel=error)
fi
# Test-only environment: no display (offscreen, or Xvfb where a test starts one), and the
# WebEngine sandbox off because CI runs as root. The programs never set these for users.
export QT_QPA_PLATFORM=offscreen
export QTWEBENGINE_DISABLE_SANDBOX=1
export QTWEBENGINE_CHROMIUM_FLAGS="${QTWEBENGINE_CHROMIUM_FLAGS:---disable-gpu}"
(cd "$build_dir" && ctest --output-on-failure --no-tests=error --timeout 300 -j "$(nproc)")
# The same tests of the logic and the command line built with AddressSanitizer and UBSan.
bash tools/test-sanitized.sh
# The Windows programs, cross-built, and their tests under Wine (tools/windows/test.sh).
QUORVEL_BUILD_DIR=$build_dir bash tools/windows/test.sh
# The Debian packages, built once: lintian and hardening-check here, then installed on a fresh
# minimal Debian where one can be made, else on this machine.
built=$(bash tools/package.sh)
mapfile -t debs <<<"$built"
bash tools/check-package.sh "${debs[@]}"
status=0
bash tools/test-package-fresh.sh "${debs[@]}" || status=$?
if [ "$status" -eq 3 ]; then
    deb_words=()
    for deb in "${debs[@]}"; do
        deb_words+=(--deb "$deb")
    done
    bash tools/test-package.sh "${deb_words[@]}"
elif [ "$status" -ne 0 ]; then
    exit "$status"
fi
