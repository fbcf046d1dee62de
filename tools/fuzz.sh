#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (build-fuzz/, Debug with the
# sanitizers) and runs each for SECONDS (default 60) on a scratch copy of its
# seed corpus. Exits 1 when a target finds a crash, leaving its input in
# build-fuzz/findings/<target>/.
#
#   tools/fuzz.sh          # every target, a minute each
#   tools/fuzz.sh 20       # twenty seconds each
#   tools/fuzz.sh 300 json_fuzz base64_fuzz
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true
if ! [[ $seconds =~ ^[0-9]+$ ]] || ((seconds < 1)); then
  echo "usage: tools/fuzz.sh [SECONDS] [TARGET...]" >&2
  exit 2
fi
command -v clang++ >/dev/null || { echo "tools/fuzz.sh: needs clang (apt-get install clang)" >&2; exit 1; }

targets=("$@")
if ((${#targets[@]} == 0)); then
  for src in fuzz/*_fuzz.cpp; do targets+=("$(basename "$src" .cpp)"); done
fi
jobs=$(( $(nproc) < 8 ? $(nproc) : 8 ))
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTT_FUZZ=ON >/dev/null
cmake --build build-fuzz -j "$jobs" --target "${targets[@]}"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
found=0
for t in "${targets[@]}"; do
  mkdir -p "$scratch/$t" "build-fuzz/findings/$t"
  cp -r "fuzz/corpus/$t/." "$scratch/$t/" 2>/dev/null || true
  echo "== $t: ${seconds} s"
  if ! build-fuzz/fuzz/"$t" -max_total_time="$seconds" -print_final_stats=1 \
       -artifact_prefix="build-fuzz/findings/$t/" "$scratch/$t" >"$scratch/$t.log" 2>&1; then
    found=1
    tail -n 40 "$scratch/$t.log"
    echo "== $t: a finding, kept in build-fuzz/findings/$t/"
  else
    grep -E '^Done [0-9]+ runs' "$scratch/$t.log" | sed 's/^/   /' || true
  fi
done
exit $found
