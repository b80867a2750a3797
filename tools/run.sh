#!/usr/bin/env bash
# Installs what the programs need, builds only the programs (no tests, benchmarks, man pages)
# and starts Quorvel. Arguments go to Quorvel.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
bash tools/build.sh -DQUORVEL_BUILD_TESTS=OFF -DQUORVEL_BUILD_BENCH=OFF -DQUORVEL_BUILD_MAN_PAGES_AND_ICONS=OFF \
    -DQUORVEL_WARNINGS_AS_ERRORS=OFF
build_dir=${QUORVEL_BUILD_DIR:-build}
# The program finds its data folder beside itself ($build_dir/bin/data/, demo data after a
# fresh build); --data DIR names another one.
exec "$build_dir/bin/Quorvel" "$@"
