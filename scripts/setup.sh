#!/usr/bin/env bash
# Installs every Debian package Wrapline builds, runs or tests with.
# Safe to run again: apt-get skips what is already there.
set -euo pipefail

packages=(
  build-essential cmake ninja-build lld pkg-config git
  libbullet-dev libbox2d-dev
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev fonts-dejavu-core
  libavformat-dev libavcodec-dev libswscale-dev libavutil-dev
  nlohmann-json3-dev libcurl4-openssl-dev ca-certificates libsqlite3-dev
  libcpp-httplib-dev libssl-dev openjdk-17-jdk-headless
  libgtest-dev libgmock-dev libbenchmark-dev
  librsvg2-dev
  xvfb xauth xdotool
  dpkg-dev file desktop-file-utils
  clang-14 libclang-rt-14-dev llvm-14
  emscripten tcl chromium
)

source "$(dirname "$0")/apt_packages.sh"
apt_install_missing "${packages[@]}"
