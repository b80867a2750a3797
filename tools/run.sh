#!/usr/bin/env bash
# Installs, builds and starts Quorvel.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
bash tools/build.sh
build_dir=${QUORVEL_BUILD_DIR:-build}
# The program finds its data folder beside itself ($build_dir/bin/data/, demo data after a
# fresh build); --data DIR names another one.
exec "$build_dir/bin/Quorvel" "$@"
