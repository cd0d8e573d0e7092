#!/usr/bin/env bash
# Takes a screenshot of gwedit with a filled name card on a virtual X display (Xvfb) and writes
# it to docs/gwedit.png. Usage: scripts/screenshot.sh [BUILD_DIR [OUTPUT]]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${1:-"$root/build"}
output=${2:-"$root/docs/gwedit.png"}
gwedit="$build_dir/editor/qt/gwedit"
[ -x "$gwedit" ] || "$root/scripts/build.sh" "$build_dir"

work=$(mktemp -d)
xvfb_pid=""
gwedit_pid=""
cleanup() {
  [ -n "$gwedit_pid" ] && kill "$gwedit_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# The name card comes in through the settings file, as texts left unsaved at the last close.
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

# Xvfb picks a free display number and writes it to the pipe.
exec 3<> <(:)
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
read -r -t 10 display <&3 || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$display"

XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work" QT_QPA_PLATFORM=xcb \
  "$gwedit" >"$work/gwedit.log" 2>&1 &
gwedit_pid=$!

window=""
for _ in $(seq 50); do
  window=$(xwininfo -root -tree 2>/dev/null | awk '/Varnel Glyphwright/ {print $1; exit}')
  [ -n "$window" ] && break
  sleep 0.2
done
[ -n "$window" ] || { echo "gwedit did not show its window" >&2; cat "$work/gwedit.log" >&2; exit 1; }
sleep 1  # let the first paint finish

mkdir -p "$(dirname "$output")"
import -window "$window" "$output"
echo "wrote $output"
