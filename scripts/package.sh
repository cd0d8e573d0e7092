#!/usr/bin/env bash
# Builds the Debian packages of the checkout (debian/, with debhelper) into build-package/:
# glyph (the command-line tool, without Qt), gwedit, tagsprite and tagsprite-lite.
# Installs the packaging tools and the build dependencies with apt-get (through sudo when not
# root). The build runs on a copy of the checkout's files in a scratch folder, so that nothing
# is written beside the checkout. GLYPH_JOBS limits the parallel compile jobs.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out="$root/build-package"

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
export DEBIAN_FRONTEND=noninteractive

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source_dir="$work/glyphwright"
mkdir -p "$source_dir"
# The tracked files and the new ones not ignored: what a commit of the checkout would hold
# (outside a git work tree: every file but the build folders).
checkout_files() {
  if git -C "$root" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git -C "$root" ls-files -z --cached --others --exclude-standard
  else
    (cd "$root" && find . -path './build*' -prune -o -path './.git' -prune -o -type f -print0)
  fi
}
checkout_files | (cd "$root" && while IFS= read -r -d '' file; do [ -e "$file" ] && printf '%s\0' "$file"; done |
  tar --null -T - -cf -) | tar -xf - -C "$source_dir"

"${sudo_cmd[@]}" apt-get update -q
"${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends dpkg-dev debhelper
"${sudo_cmd[@]}" apt-get build-dep -y -q --no-install-recommends "$source_dir"

jobs=${GLYPH_JOBS:-$(nproc)}
(cd "$source_dir" && DEB_BUILD_OPTIONS="nocheck noautodbgsym parallel=$jobs" \
  dpkg-buildpackage --build=full --no-sign)

rm -rf "$out"
mkdir -p "$out"
find "$work" -maxdepth 1 -type f -exec mv {} "$out/" \;
ls -l "$out"
