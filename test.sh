#!/usr/bin/env bash
# Installs what is missing, builds the Debug configuration (AddressSanitizer
# and UndefinedBehaviorSanitizer) and runs every test through CTest.
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh
jobs=$(nproc)
cmake -S . -B build-debug -G Ninja -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build build-debug -j "$jobs"
cd build-debug
ctest --output-on-failure -j "$jobs" --timeout 600
