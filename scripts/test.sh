#!/usr/bin/env bash
# Installs what the project needs, builds it and runs every test.
# Usage: scripts/test.sh [--sanitize]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/bootstrap.sh"

build_dir="$root/build"
options=()
if [ "${1:-}" = "--sanitize" ]; then
  build_dir="$root/build-sanitize"
  options=(-DGLYPH_SANITIZE=ON -DGLYPH_BUILD_BENCH=OFF)
fi
"$root/scripts/build.sh" "$build_dir" "${options[@]}"
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$build_dir" --output-on-failure -j "$(nproc)"
