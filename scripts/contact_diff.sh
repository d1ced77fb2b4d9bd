#!/usr/bin/env bash
# Plays every scenario (tests/scenarios, its levels and recorded sessions, and
# the drag bench's) with two builds of the game and
# compares the contact and trigger events each reported, step for step
# (WRAPLINE_CONTACT_LOG). Use it to show a speed-up changed no behaviour.
#
#   scripts/contact_diff.sh OLD_WRAPLINE NEW_WRAPLINE [OUT_DIR]
#
# Exits 1 when any scenario's events differ; OUT_DIR keeps both logs of each.
set -u
old=${1:?old wrapline binary}
new=${2:?new wrapline binary}
out=${3:-$(mktemp -d)}
root=$(cd "$(dirname "$0")/.." && pwd)
mkdir -p "$out"
out=$(cd "$out" && pwd)
old=$(realpath "$old")
new=$(realpath "$new")

scenarios=$(ls "$root"/tests/scenarios/*.scn "$root"/tests/scenarios/levels/*.scn \
  "$root"/tests/scenarios/recorded/*.scn "$root"/bench/scenarios/*.scn 2>/dev/null)
differ=0
count=0
for scn in $scenarios; do
  name=$(basename "$(dirname "$scn")")_$(basename "$scn" .scn)
  for side in old new; do
    bin=$old; [ "$side" = new ] && bin=$new
    log="$out/$name.$side.log"
    data=$(mktemp -d)
    rm -f "$log"
    # Run inside the data folder: a crash report lands there, not in the tree.
    (cd "$data" && WRAPLINE_CONTACT_LOG="$log" "$bin" run "$scn" --content "$root/content" --data-dir "$data" \
      > "$out/$name.$side.out" 2>&1)
    echo "exit $?" >> "$log"
    rm -rf "$data"
  done
  count=$((count + 1))
  if ! cmp -s "$out/$name.old.log" "$out/$name.new.log"; then
    echo "DIFFERS: $name (first difference below)"
    diff "$out/$name.old.log" "$out/$name.new.log" | head -5
    differ=$((differ + 1))
  fi
done
echo "$count scenarios, $differ with different events; logs in $out"
[ "$differ" -eq 0 ]
