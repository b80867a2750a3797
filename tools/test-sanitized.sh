#!/usr/bin/env bash
# Builds the suite with AddressSanitizer and UndefinedBehaviorSanitizer (StormLib included, from
# tools/stormlib/build.sh) in its own build folder, and runs the tests of the logic libraries and
# the command line there (the folders tests/CMakeLists.txt names): a memory fault or undefined behaviour fails the run. The window,
# updater and package tests stay with the plain build (Qt WebEngine runs uninstrumented anyway).
# Usage: tools/test-sanitized.sh [SANITIZERS]   (default address,undefined)
set -euo pipefail
cd "$(dirname "$0")/.."
sanitizers=${1:-address,undefined}
build_dir=${QUORVEL_SANITIZED_BUILD_DIR:-build-sanitized}
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUORVEL_SANITIZE="$sanitizers" \
    -DQUORVEL_BUILD_TESTS=ON -DQUORVEL_BUILD_BENCH=OFF -DQUORVEL_BUILD_MAN_PAGES_AND_ICONS=OFF >/dev/null
cmake --build "$build_dir" --target quorvel_sanitized_suite --parallel "$(nproc)"
export QT_QPA_PLATFORM=offscreen
# Leaks are not what this run looks for (the commands end without tearing Qt down).
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0:abort_on_error=1:strict_string_checks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
(cd "$build_dir" && ctest --output-on-failure --no-tests=error --timeout 300 -j "$(nproc)" -L '^sanitized$')
