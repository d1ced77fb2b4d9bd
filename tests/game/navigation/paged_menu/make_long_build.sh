#!/usr/bin/env bash
# Copies a content folder into OUT and lengthens its build list past one page
# of the level menu: after the build's own levels come copies of its first
# ones, up to 30 levels in all (a build already that long is kept as it is).
# Usage: make_long_build.sh CONTENT OUT
set -euo pipefail
content=$1 out=$2
rm -rf "$out"
cp -r "$content" "$out"
mapfile -t scenes < <(grep -o '"scenes/[^"]*"' "$content/build.json" | tr -d '"')
menus=("${scenes[@]:0:3}")
levels=("${scenes[@]:3}")
shipped=${#levels[@]}
for ((n = shipped + 1; n <= 30; n++)); do
    copy=$(printf 'scenes/extra_%03d.json' "$n")
    cp "$out/${levels[$(( (n - shipped - 1) % shipped ))]}" "$out/$copy"
    levels+=("$copy")
done
{
    printf '{ "scenes": [\n'
    for s in "${menus[@]}"; do printf '  "%s",\n' "$s"; done
    for ((i = 0; i < ${#levels[@]}; i++)); do
        printf '  "%s"%s\n' "${levels[$i]}" "$([ $i -lt $(( ${#levels[@]} - 1 )) ] && echo ,)"
    done
    printf '] }\n'
} > "$out/build.json"
