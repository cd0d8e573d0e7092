#!/usr/bin/env bash
# Takes screenshots on a virtual X display (Xvfb): gwedit with a filled name card, written to
# docs/gwedit.png, and tagsprite with a symbol in its preview from the replay camera library,
# written to docs/tagsprite.png.
# Usage: scripts/screenshot.sh [BUILD_DIR [GWEDIT_OUTPUT [TAGSPRITE_OUTPUT]]]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${1:-"$root/build"}
output=${2:-"$root/docs/gwedit.png"}
reader_output=${3:-"$root/docs/tagsprite.png"}
gwedit="$build_dir/editor/qt/gwedit"
tagsprite="$build_dir/bin/tagsprite"
glyph="$build_dir/tools/glyph/glyph"
[ -x "$gwedit" ] && [ -x "$tagsprite" ] && [ -x "$glyph" ] || "$root/scripts/build.sh" "$build_dir"

work=$(mktemp -d)
xvfb_pid=""
program_pid=""
cleanup() {
  [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# Xvfb picks a free display number and writes it to the pipe.
exec 3<> <(:)
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
read -r -t 10 display <&3 || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$display"

# capture TITLE OUTPUT LOG [CLASS]: waits for the window titled TITLE and writes its picture to
# OUTPUT; with CLASS, the picture holds every window of that class (a message box over the
# window), cut from the whole screen.
capture() {
  local title=$1 picture=$2 log=$3 class=${4:-} window=""
  for _ in $(seq 50); do
    window=$(xwininfo -root -tree 2>/dev/null | awk -v t="$title" 'index($0, t) {print $1; exit}')
    [ -n "$window" ] && break
    sleep 0.2
  done
  [ -n "$window" ] || { echo "no window \"$title\"" >&2; cat "$log" >&2; exit 1; }
  sleep 1.5  # let the first paint (and for the reader the first frames) arrive
  mkdir -p "$(dirname "$picture")"
  if [ -n "$class" ]; then
    local area
    area=$(xwininfo -root -tree | awk -v c="(\"$class\"" '
      index($0, c) && match($0, /[0-9]+x[0-9]+\+-?[0-9]+\+-?[0-9]+ +\+-?[0-9]+\+-?[0-9]+/) {
        split(substr($0, RSTART, RLENGTH), g, /[x+ ]+/)
        w = g[1]; h = g[2]; x = g[5]; y = g[6]
        if (w < 50 || h < 50) next
        if (n++ == 0 || x < x0) x0 = x; if (n == 1 || y < y0) y0 = y
        if (x + w > x1) x1 = x + w; if (y + h > y1) y1 = y + h
      }
      END { if (n) printf "%dx%d+%d+%d", x1 - x0, y1 - y0, x0, y0 }')
    import -window root -crop "$area" +repage "$picture"
  else
    import -window "$window" "$picture"
  fi
  echo "wrote $picture"
  kill "$program_pid" 2>/dev/null || true
  wait "$program_pid" 2>/dev/null || true
  program_pid=""
}

# gwedit: the name card comes in through the settings file, as texts left unsaved at the last close.
mkdir -p "$work/config/Varnel"
cat > "$work/config/Varnel/Glyphwright.conf" <<'CONF'
[Setting]
Name=山田 太郎
Sound=ﾔﾏﾀﾞ ﾀﾛｳ
Tel1=0312345678
Tel2=09012345678
Addr1=taro.yamada@example.jp
Memo=株式会社サンプル 営業部
CONF
XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work" QT_QPA_PLATFORM=xcb \
  "$gwedit" >"$work/gwedit.log" 2>&1 &
program_pid=$!
capture "Varnel Glyphwright" "$output" "$work/gwedit.log"

# tagsprite: a symbol of our own encoder held in front of the replayed camera; its question is
# open over the preview. The C locale gives the English resources.
"$glyph" encode -s 4 -t bmp -o "$work/symbol.bmp" "http://example.org/tagsprite"
echo "symbol.bmp 3000" > "$work/replay.txt"
mkdir -p "$work/runtime" && chmod 700 "$work/runtime"
TAGSPRITE_CAMERA_LIBRARY="$build_dir/bin/libOrvikCameraReplay.so" \
  TAGSPRITE_CAMERA_SOURCE="script:$work/replay.txt" XDG_RUNTIME_DIR="$work/runtime" LC_ALL=C.UTF-8 \
  QT_QPA_PLATFORM=xcb \
  "$tagsprite" >"$work/tagsprite.log" 2>&1 &
program_pid=$!
capture "Tagsprite 3.0" "$reader_output" "$work/tagsprite.log" tagsprite
