#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the benchmarks need.
# Safe to run again: apt-get skips what is already there.
set -euo pipefail

packages=(
  # toolchain
  build-essential cmake ninja-build pkg-config clang libclang-rt-14-dev
  # test and benchmark frameworks
  libgtest-dev libgmock-dev libbenchmark-dev
  # peers, run as black boxes in tests and benchmarks
  zbar-tools qrencode libqrencode-dev libzbar-dev libzxing-dev
  # image files
  libjpeg62-turbo-dev libpng-dev librsvg2-bin imagemagick
  # editor: settings store, Qt widgets, readings of names, Japanese font
  libglib2.0-dev qt6-base-dev qt6-base-dev-tools libkakasi2-dev fonts-ipafont-gothic
  # screenshots and window tests
  xvfb xauth x11-utils
)

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ "${#missing[@]}" -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -q
  "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
