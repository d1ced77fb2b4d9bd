#!/usr/bin/env bash
# The difficulty curve of a build as a Markdown table, from the solver's
# JSON: one row per level.
#   scripts/difficulty_table.sh [WRAPLINE] [CONTENT_DIR] [SOLVE OPTIONS...]
set -euo pipefail
wrapline=${1:-build/wrapline}
content=${2:-content}
shift $(( $# > 2 ? 2 : $# ))
"$wrapline" solve --content "$content" --json "$@" 2>/dev/null | python3 -c '
import json, sys
doc = json.load(sys.stdin)
print("| level | kind | solved | waypoints | path | tried | random wins | straight drag |")
print("|---|---|---|---|---|---|---|---|")
for l in doc["levels"]:
    n = l["build_index"] - 2 if "build_index" in l else l.get("scene_file")
    if "error" in l:
        print("| %s | error: %s | | | | | | |" % (n, l["error"]))
        continue
    pts = len(l.get("waypoints", [])) or "-"
    path = "%.2f" % l["path_length"] if l["solved"] else "-"
    share = "%.0f %%" % (100 * l["random_share"]) if l["random_played"] else "-"
    print("| %s | %s | %s | %s | %s | %d | %s | %s |" % (n, l["kind"], "yes" if l["solved"] else "no", pts, path,
          l["candidates"], share, "wins" if l["straight_wins"] else "loses"))
'
