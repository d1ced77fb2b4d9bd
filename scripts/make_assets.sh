#!/usr/bin/env bash
# Regenerates the game's own art and sounds, and the flat test atlas:
# content/sprites/atlas.{png,json}, content/sounds/*.wav and
# tests/render/content/sprites/atlas.{png,json}. Commit what changes.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${BUILD_DIR:-build}
cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
cmake --build "$build_dir" -j "$(nproc)" --target make_atlas make_sounds
"$build_dir/make_atlas" content/sprites
"$build_dir/make_atlas" tests/render/content/sprites --test
"$build_dir/make_sounds" content/sounds
