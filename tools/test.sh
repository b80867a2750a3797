#!/usr/bin/env bash
# Installs, builds and runs the whole test suite.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
bash tools/build.sh
build_dir=${QUORVEL_BUILD_DIR:-build}
if [ -f tests/interop/package-lock.json ]; then
    (cd tests/interop && npm ci --no-audit --no-fund --loglevel=error)
fi
# Test-only environment: no display (offscreen, or Xvfb where a test starts one), and the
# WebEngine sandbox off because CI runs as root. The programs never set these for users.
export QT_QPA_PLATFORM=offscreen
export QTWEBENGINE_DISABLE_SANDBOX=1
export QTWEBENGINE_CHROMIUM_FLAGS="${QTWEBENGINE_CHROMIUM_FLAGS:---disable-gpu}"
cd "$build_dir"
ctest --output-on-failure --timeout 300 -j "$(nproc)"
