#!/usr/bin/env bash
# A crash signal in headless play writes the black box to the data folder,
# says where on stderr, and ends the process as the signal would; the file
# replays.
#   black_box_crash.sh WRAPLINE CONTENT_DIR
set -uo pipefail
wrapline=$1
content=$2
work=$(mktemp -d)
pid=""
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT
fail() { echo "FAILED: $*"; echo "--- game log"; tail -20 "$work/game.log"; exit 1; }
ulimit -c 0
cd "$work"  # where the JVM leaves its crash report

"$wrapline" --headless --content "$content" --data-dir "$work/data" >"$work/game.log" 2>&1 &
pid=$!
for ((i = 0; i < 300; i++)); do
  grep -q "playing from build index" "$work/game.log" && break
  sleep 0.1
done
sleep 1
kill -SEGV "$pid"
wait "$pid"
status=$?
pid=""
# The JVM, whose handler runs first and hands the signal on, may end it by an abort.
[ "$status" -gt 128 ] || fail "the game ended with $status, not by the signal"
box="$work/data/black-box.scn"
grep -qF "black box: a crash signal; wrote the session to $box" "$work/game.log" || fail "no word of the black box"
grep -q "^boot$" "$box" || fail "the black box holds no session: $(head -c 400 "$box")"
"$wrapline" run "$box" --content "$content" --data-dir "$work/replay" >"$work/replay.log" 2>&1 ||
  fail "the black box does not replay: $(tail -5 "$work/replay.log")"
echo "1 passed, 0 failed"
