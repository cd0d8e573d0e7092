#!/usr/bin/env bash
# Builds the Debian packages (scripts/package.sh) and checks them as a user of Debian 12 meets
# them: lintian without errors; manual pages free of groff warnings; AppStream metainfo and
# desktop entries valid; then installs them with apt-get, runs the installed glyph, gwedit and
# tagsprite from their installed paths, and removes the packages again.
# Installs its tools with apt-get (through sudo when not root).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out="$root/build-package"
packages=(glyph gwedit tagsprite tagsprite-lite)
manual_pages=(glyph gwedit tagsprite tagsprite-lite)

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
export DEBIAN_FRONTEND=noninteractive

passed=0
step() { printf '== %s\n' "$*"; }
ok() {
  printf 'ok: %s\n' "$*"
  passed=$((passed + 1))
}
fail() {
  printf 'check-packages: %s\n' "$*" >&2
  printf 'packages: %d passed, 1 failed\n' "$passed"
  exit 1
}

step "packaging tools"
"${sudo_cmd[@]}" apt-get update -q
"${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends \
  lintian groff-base appstream desktop-file-utils bash-completion xvfb xauth

step "building the packages"
start=$(date +%s)
"$root/scripts/package.sh"
ok "package.sh built $(cd "$out" && echo *.deb) in $(($(date +%s) - start)) s"

work=$(mktemp -d)
installed=0
cleanup() {
  if [ "$installed" -eq 1 ]; then
    step "removing the packages"
    "${sudo_cmd[@]}" apt-get purge -y -q "${packages[@]}" || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT

step "lintian"
# Every tag is shown, down to the pedantic ones; errors fail the check.
lintian --pedantic --display-info --fail-on error "$out"/*.changes || fail "lintian reports errors"
ok "lintian: no errors"

step "files in the packages"
tree="$work/tree"
for deb in "$out"/*.deb; do dpkg-deb -x "$deb" "$tree"; done
for page in "${manual_pages[@]}"; do
  file="$tree/usr/share/man/man1/$page.1.gz"
  [ -f "$file" ] || fail "no manual page $page(1) in the packages"
  # The pages are UTF-8 (the programs' Japanese and Chinese menu names): preconv (-k), as man does.
  warnings=$(zcat "$file" | groff -k -Tutf8 -ww -z -man 2>&1)
  [ -z "$warnings" ] || fail "groff warns about $page(1): $warnings"
done
ok "manual pages ${manual_pages[*]}: no groff warning"
metainfo_files=("$tree"/usr/share/metainfo/*.metainfo.xml)
[ "${#metainfo_files[@]}" -eq 2 ] || fail "expected the metainfo of gwedit and tagsprite: ${metainfo_files[*]}"
appstreamcli validate --no-net --pedantic "${metainfo_files[@]}" || fail "the AppStream metainfo is not valid"
ok "AppStream metainfo valid: $(cd "$tree/usr/share/metainfo" && echo *.xml)"
desktop-file-validate "$tree"/usr/share/applications/*.desktop || fail "a desktop entry is not valid"
ok "desktop entries valid: $(cd "$tree/usr/share/applications" && echo *.desktop)"

step "installing the packages"
installed=1
"${sudo_cmd[@]}" apt-get install -y -q "$out"/*.deb
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status} ${Version}\n' "$package" | grep -q 'install ok installed' || fail "$package not installed"
done
ok "apt-get installed ${packages[*]}"

step "running the installed programs"
cd "$work"
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share"
export XDG_CACHE_HOME="$work/home/.cache" XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$HOME" && mkdir -m 0700 "$XDG_RUNTIME_DIR"

/usr/bin/glyph --version | grep -q '^glyph (Varnel Glyphwright) ' || fail "glyph --version"
text='Glyphwright 2.11: QR コード'
/usr/bin/glyph encode -t png -o round.png "$text"
[ "$(/usr/bin/glyph decode round.png)" = "$text" ] || fail "glyph encode and decode do not round-trip"
/usr/bin/glyph encode -t png -s 2 -o small.png HELLO
/usr/bin/glyph scan --frame small.png | grep -qx 'text1=HELLO' || fail "glyph scan does not read its own symbol"
glyph_dir=$(dirname "$(readlink -f /usr/bin/glyph)")
[ -f "$glyph_dir/Tagsprite.BIG5.PLUGIN" ] && [ -f "$glyph_dir/Tagsprite.GB2312.PLUGIN" ] ||
  fail "glyph's charset plug-ins are not beside the program"
ok "glyph: version, encode and decode round trip, scan"

completions=$(bash -c 'source /usr/share/bash-completion/bash_completion
  _completion_loader glyph
  COMP_WORDS=(glyph encode -l ""); COMP_CWORD=3; _glyph; echo "${COMPREPLY[*]}"')
[ "$completions" = "L M Q H" ] || fail "bash-completion does not complete 'glyph encode -l ': '$completions'"
ok "bash completion: glyph encode -l -> $completions"

multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
replay="/usr/lib/$multiarch/tagsprite/libOrvikCameraReplay.so"
[ -f "$replay" ] || fail "no replay camera at $replay"
/usr/bin/glyph encode -t png -s 3 -o url.png 'http://example.org/'
printf 'url.png 3\n' > run.txt
LC_ALL=C.UTF-8 TAGSPRITE_CAMERA_LIBRARY="$replay" /usr/bin/tagsprite --headless --dry-run --answers ok --source script:run.txt \
  > tagsprite.out
grep -qx 'browse: http://example.org/' tagsprite.out || fail "tagsprite --headless: $(cat tagsprite.out)"
grep -qx 'sound: /usr/share/tagsprite/find.wav' tagsprite.out || fail "tagsprite does not find its sound: $(cat tagsprite.out)"
# The English texts come from the installed resource file (the built-in ones are Chinese).
grep -q '^prompt: Connect to the Internet?: ' tagsprite.out || fail "tagsprite does not find its texts: $(cat tagsprite.out)"
TAGSPRITE_CAMERA_LIBRARY="$replay" /usr/bin/tagsprite-lite --headless --dry-run --answers ok --source script:run.txt \
  > lite.out
grep -qx 'browse: http://example.org/' lite.out || fail "tagsprite-lite --headless: $(cat lite.out)"
ok "tagsprite and tagsprite-lite: headless replay dispatched the URL"

# A window program that started keeps running until the time-out ends it (status 124).
status=0
xvfb-run -a timeout 5 /usr/bin/gwedit > gwedit.log 2>&1 || status=$?
[ "$status" -eq 124 ] || fail "gwedit did not start (status $status): $(cat gwedit.log)"
ok "gwedit: the window started"

step "removing the packages"
"${sudo_cmd[@]}" apt-get purge -y -q "${packages[@]}"
installed=0
for package in "${packages[@]}"; do
  ! dpkg-query -W -f='${Status}\n' "$package" 2>/dev/null | grep -q 'install ok installed' || fail "$package still installed"
done
ok "apt-get removed ${packages[*]}"
printf 'packages: %d passed, 0 failed\n' "$passed"
