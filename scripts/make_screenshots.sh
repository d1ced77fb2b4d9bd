#!/usr/bin/env bash
# Regenerates the pictures of docs/screenshots.md (docs/images/*.png) with
# `wrapline shot`; the scripted ones run docs/images/scripts/*.scn first and
# fail here if one of their checks no longer holds. Commit what changes.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${BUILD_DIR:-build}
cmake -S . -B "$build_dir" > /dev/null
cmake --build "$build_dir" -j "$(nproc)" --target wrapline
out=docs/images
scripts=$out/scripts
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
shot() {
    "$build_dir/wrapline" shot "$out/$1.png" --content content --data-dir "$data" "${@:2}"
}
shot start_menu --scene 1 --at 0.5
shot level_menu --script "$scripts/level_menu.scn"
shot rope_drag --script "$scripts/rope_drag.scn"
shot line_level --script "$scripts/line_level.scn"
shot win_panel --script "$scripts/win_panel.scn"
shot lose_panel --script "$scripts/lose_panel.scn"
