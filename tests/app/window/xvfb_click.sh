#!/usr/bin/env bash
# The game in a real window on a virtual X server: the window is made square
# (so the portrait screen sits between bars), then clicked three times with
# xdotool. Only the click that lands on the button through the letterbox
# reaches the game: its binding logs a line. Closing ends the game cleanly.
# Play starts at build index 0, the click scene of this content.
#   xvfb_click.sh WRAPLINE CONTENT_DIR      (exit 77: skipped)
. "$(dirname "$0")/xvfb_window.sh" "$@"

# The button covers logical x 160..560, y 540..740 (window y 337..462).
click 60 400    # on the left bar
click 540 400   # logical x 584: right of the button (a plain stretch would put it at 486, on it)
click 500 400   # logical x 520: on the button
clicks() { lines_with "no clip to play"; }
wait_for 50 has_lines "no clip to play" 1 || fail "the click on the button did not reach the game"
sleep 0.3
[ "$(clicks)" -eq 1 ] || fail "expected one click through, saw $(clicks)"

end_game
echo "1 passed, 0 failed"
