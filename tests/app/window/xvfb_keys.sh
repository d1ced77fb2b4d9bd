#!/usr/bin/env bash
# The window's keys on a virtual X server, with the shipped game: F11 goes
# full screen and the state is kept for the next start; Escape on the start
# menu asks before quitting, and the prompt's Quit ends the game.
#   xvfb_keys.sh WRAPLINE CONTENT_DIR      (exit 77: skipped)
. "$(dirname "$0")/xvfb_window.sh" "$@"

wait_for 300 has_lines "LoadingScene: loading the start menu" 1 || fail "never reached the start menu"
sleep 0.5
xdotool key --window "$window" F11
wait_for 50 has_lines "window: full screen" 1 || fail "F11 did not go full screen"
end_game
grep -q '"fullScreen": true' "$work/data/window.json" || fail "the full-screen state was not kept: $(cat "$work/data/window.json")"

# The next start comes back as it was left. (Without a window manager, X
# itself never makes a window full screen, so the log says what was asked.)
"$wrapline" --content "$content" --data-dir "$work/data" >"$work/game.log" 2>&1 &
game_pid=$!
wait_for 200 find_window || fail "no window at the second start"
wait_for 50 has_lines "window: as left last time, 800 x 800, full screen" 1 || fail "the second start did not restore the window"
wait_for 50 has_lines "window: full screen" 1 || fail "the second start was not full screen"
wait_for 300 has_lines "LoadingScene: loading the start menu" 1 || fail "never reached the start menu"
sleep 0.5
xdotool key --window "$window" Escape
wait_for 50 has_lines "back: asking before quitting" 1 || fail "Escape on the start menu did not ask"
# Full screen is only asked for (see above): the window is still 800 x 800.
# The prompt's Quit button covers logical x 370..610, y 520..650: window x 406..556, y 394..475.
click 480 430
wait_for 50 has_lines "back: quitting" 1 || fail "the prompt's Quit did not quit"
wait "$game_pid"; status=$?; game_pid=""
[ "$status" -eq 0 ] || fail "the game exited with $status"
echo "1 passed, 0 failed"
