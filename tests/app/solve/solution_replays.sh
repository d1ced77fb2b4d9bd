#!/usr/bin/env bash
# A solution the solver writes replays to the same win through `wrapline run`:
# a level the straight drag loses (a detour wins) and a line level.
#   solution_replays.sh WRAPLINE CONTENT_DIR
set -uo pipefail
wrapline=$1
content=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAILED: $*"; exit 1; }

"$wrapline" solve 12 17 --content "$content" --sample 0 --threads 2 --write "$work/solutions" >"$work/solve.txt" 2>&1 ||
  { cat "$work/solve.txt"; fail "solve did not solve levels 12 and 17"; }
for f in level_010_solution.scn level_015_solution.scn; do
  [ -f "$work/solutions/$f" ] || fail "no $f written"
  grep -q "^expect active Canvas/WinPanel true" "$work/solutions/$f" || fail "$f has no win check"
done
"$wrapline" run "$work"/solutions/*.scn --content "$content" >"$work/run.txt" 2>&1 ||
  { cat "$work/run.txt"; fail "a written solution did not replay to a win"; }
grep -q "^2 passed, 0 failed" "$work/run.txt" || { cat "$work/run.txt"; fail "not both replays passed"; }
echo "solutions replay"
