#!/usr/bin/env bash
# Installs what the project needs, builds it and runs every test.
# Usage: scripts/test.sh [--sanitize | --fuzz-smoke]
#   --sanitize     the tests under AddressSanitizer and UndefinedBehaviorSanitizer
#   --fuzz-smoke   every libFuzzer target built with clang, each run for GLYPH_FUZZ_SECONDS (10)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/bootstrap.sh"

if [ "${1:-}" = "--fuzz-smoke" ]; then
  build_dir="$root/build-fuzz"
  CC=clang CXX=clang++ cmake -S "$root" -B "$build_dir" -G Ninja -DGLYPH_FUZZ=ON -DGLYPH_SANITIZE=ON \
    -DGLYPH_BUILD_BENCH=OFF -DGLYPH_BUILD_QT=OFF >/dev/null
  cmake --build "$build_dir" -j "${GLYPH_JOBS:-$(nproc)}" --target glyph_fuzzers
  seconds=${GLYPH_FUZZ_SECONDS:-10}
  for fuzzer in "$build_dir"/fuzz/fuzz_*; do
    [ -x "$fuzzer" ] || continue
    echo "== $(basename "$fuzzer") for ${seconds} s"
    work=$(mktemp -d)
    # Findings land in the scratch folder; a crash fails the run with the fuzzer's report.
    if ! (cd "$work" && "$fuzzer" -max_total_time="$seconds" >"$work/log" 2>&1); then
      tail -n 40 "$work/log" >&2
      echo "$(basename "$fuzzer") failed" >&2
      exit 1
    fi
    tail -n 1 "$work/log"
    rm -rf "$work"
  done
  exit 0
fi

build_dir="$root/build"
options=()
if [ "${1:-}" = "--sanitize" ]; then
  build_dir="$root/build-sanitize"
  options=(-DGLYPH_SANITIZE=ON -DGLYPH_BUILD_BENCH=OFF)
fi
"$root/scripts/build.sh" "$build_dir" "${options[@]}"
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$build_dir" --output-on-failure -j "$(nproc)"
