#!/usr/bin/env bash
# Installs what the project needs, builds it and runs the main job: a sample text encoded as a
# QR Code symbol and drawn in the terminal, readable by a phone held to the screen.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/bootstrap.sh"
"$root/scripts/build.sh" "$root/build"
"$root/build/tools/glyph/glyph" encode "${@:-https://example.org/glyphwright}"
