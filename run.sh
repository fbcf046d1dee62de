#!/usr/bin/env bash
# Installs what is missing, builds the Release configuration and starts the
# game, passing every argument on: ./run.sh simulate --seconds 60
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh
# Quiet when all is well; the whole build log when something fails.
if ! log=$( { cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release &&
              cmake --build build-release --target tilt-tower -j "$(nproc)"; } 2>&1 ); then
  echo "$log" >&2
  echo "error: the build failed" >&2
  exit 1
fi
exec build-release/app/tilt-tower "$@"
