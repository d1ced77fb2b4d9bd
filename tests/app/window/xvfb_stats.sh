#!/usr/bin/env bash
# The frame-time readout in a real window: F3 shows it and F3 again hides it,
# and --stats prints the frame figures when the window closes, draw calls
# included (the window draws, unlike headless play).
#   xvfb_stats.sh WRAPLINE CONTENT_DIR      (exit 77: skipped)
window_args=(--stats)
. "$(dirname "$0")/xvfb_window.sh" "$@"

xdotool key --window "$window" F3
wait_for 50 has_lines "window: frame readout on" 1 || fail "F3 did not show the readout"
sleep 1
xdotool key --window "$window" F3
wait_for 50 has_lines "window: frame readout off" 1 || fail "F3 again did not hide it"
end_game
grep -qE "^stats: [0-9]+ frames$" "$work/game.log" || fail "no frame count at the end"
grep -qE "^stats: frame cpu ms: mean [0-9.]+, max [0-9.]+, p99 [0-9.]+ over the last 5 s" "$work/game.log" ||
  fail "no CPU figures"
grep -qE "^stats: frame wall ms: mean [0-9.]+" "$work/game.log" || fail "no wall figures"
calls=$(sed -n 's/^stats: draw calls: mean \([0-9.]*\), last frame \([0-9]*\)$/\2/p' "$work/game.log")
[ -n "$calls" ] && [ "$calls" -gt 0 ] || fail "the window's frames made no draw calls: '$calls'"
echo "1 passed, 0 failed"
