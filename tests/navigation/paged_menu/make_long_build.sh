#!/usr/bin/env bash
# Copies a content folder into OUT and lengthens its build list past one page
# of the level menu: after the shipped levels come copies of the first ones,
# as levels 22, 23, ... up to 30 levels in all.
# Usage: make_long_build.sh CONTENT OUT
set -euo pipefail
content=$1 out=$2
rm -rf "$out"
cp -r "$content" "$out"
levels=()
for f in "$out"/scenes/level_[0-9][0-9][0-9].json; do levels+=("scenes/$(basename "$f")"); done
shipped=${#levels[@]}
for ((n = shipped + 1; n <= 30; n++)); do
    copy=$(printf 'scenes/extra_%03d.json' "$n")
    cp "$out/${levels[$(( (n - shipped - 1) % shipped ))]}" "$out/$copy"
    levels+=("$copy")
done
{
    printf '{ "scenes": ["scenes/loading.json", "scenes/start_menu.json", "scenes/level_menu.json"'
    for l in "${levels[@]}"; do printf ',\n  "%s"' "$l"; done
    printf '] }\n'
} > "$out/build.json"
