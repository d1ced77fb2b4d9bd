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
shot win_cheer --script "$scripts/win_cheer.scn"
shot hit_flash --script "$scripts/hit_flash.scn"
shot banner_level --script "$scripts/banner_level.scn"
shot loading_overlay --script "$scripts/loading_overlay.scn"
shot quit_prompt --script "$scripts/quit_prompt.scn"

# Every level of the build as it opens (docs/levels/, named after its scene
# file), and the level of docs/level-design.md. Only a few of these are
# committed; the rest are for looking at (docs/levels/.gitignore).
levels=docs/levels
mkdir -p "$levels"
index=0
for scene in $(grep -o '"scenes/[^"]*\.json"' content/build.json | tr -d '"'); do
    if [ "$index" -ge 3 ]; then
        name=$(basename "$scene" .json)
        "$build_dir/wrapline" shot "$levels/$name.png" --scene "$index" --at 0.5 \
            --content content --data-dir "$data"
    fi
    index=$((index + 1))
done
"$build_dir/wrapline" shot "$levels/example_level.png" --script "$scripts/example_level.scn" \
    --content content --data-dir "$data"
