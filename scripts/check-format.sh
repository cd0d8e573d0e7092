#!/usr/bin/env bash
# Fails when a tracked C++ file is off the tree's .clang-format style, naming the lines.
set -euo pipefail
cd "$(dirname "$0")/.."
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror
