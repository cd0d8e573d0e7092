#!/usr/bin/env bash
# Installs what the project needs, builds it and starts the editor gwedit. Without a display it
# runs the terminal demo instead: a sample text encoded as a QR Code symbol and drawn in the
# terminal, readable by a phone held to the screen.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/bootstrap.sh"
"$root/scripts/build.sh" "$root/build"
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ -x "$root/build/editor/qt/gwedit" ]; then
  exec "$root/build/editor/qt/gwedit"
fi
echo "No display (DISPLAY and WAYLAND_DISPLAY are unset): gwedit needs one; showing the terminal demo." >&2
"$root/build/tools/glyph/glyph" encode "${@:-https://example.org/glyphwright}"
