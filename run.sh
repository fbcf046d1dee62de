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
# The window needs a display; without one, play headless instead. Play's own
# options (--data-dir, --seed, --sandbox) mean the same to simulate.
wants_window=0
case "${1:-play}" in play | -*) wants_window=1 ;; esac
for arg in "$@"; do [[ $arg == --help || $arg == -h ]] && wants_window=0; done
if [[ $wants_window == 1 && -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  [[ "${1:-}" == play ]] && shift
  echo "run.sh: no display found (neither DISPLAY nor WAYLAND_DISPLAY is set); running tilt-tower simulate instead" >&2
  exec build-release/app/tilt-tower simulate "$@"
fi
exec build-release/app/tilt-tower "$@"
