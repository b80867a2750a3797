#!/usr/bin/env bash
# Installs, builds and starts Quorvel.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
bash tools/build.sh
build_dir=${QUORVEL_BUILD_DIR:-build}
if [ -x "$build_dir/bin/Quorvel" ]; then
    exec "$build_dir/bin/Quorvel" "$@"
fi
echo "Built. The Quorvel window is not there yet; the core runs as $build_dir/bin/quorvel-cli:"
exec "$build_dir/bin/quorvel-cli" --help
