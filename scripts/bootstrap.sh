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
  libjpeg62-turbo-dev libpng-dev zlib1g-dev librsvg2-bin imagemagick
  # image files glyph decode reads beyond the editor's: GIF, WebP, TIFF
  libgif-dev libwebp-dev libtiff-dev
  # editor: settings store, Qt widgets, readings of names, Japanese font
  libglib2.0-dev qt6-base-dev qt6-base-dev-tools libkakasi2-dev fonts-ipafont-gothic
  # screenshots and window tests
  xvfb xauth x11-utils
  # reader: camera on GStreamer, private D-Bus for the fake modem, vCard readers, Qt's translations
  libgstreamer1.0-dev libgstreamer-plugins-base1.0-dev gstreamer1.0-plugins-base
  gstreamer1.0-plugins-good gstreamer1.0-tools dbus python3-vobject khard qt6-translations-l10n
  # reader: the desktop's opener for URLs and files
  xdg-utils
  # machine-readable output of glyph, and the tools its tests read it with
  nlohmann-json3-dev jq
  # formatting
  clang-format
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
