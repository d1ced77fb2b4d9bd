#!/usr/bin/env bash
# Copies a content folder into OUT and cuts its build list to one page of the
# level menu: the menus and the first 21 levels.
# Usage: make_short_build.sh CONTENT OUT
set -euo pipefail
content=$1 out=$2
rm -rf "$out"
cp -r "$content" "$out"
mapfile -t scenes < <(grep -o '"scenes/[^"]*"' "$content/build.json" | tr -d '"')
kept=("${scenes[@]:0:24}")
{
    printf '{ "scenes": [\n'
    for ((i = 0; i < ${#kept[@]}; i++)); do
        printf '  "%s"%s\n' "${kept[$i]}" "$([ $i -lt $(( ${#kept[@]} - 1 )) ] && echo ,)"
    done
    printf '] }\n'
} > "$out/build.json"
