#!/usr/bin/env bash
# The game in a real window on a virtual X server: the window is made square
# (so the portrait screen sits between bars), then clicked three times with
# xdotool. Only the click that lands on the button through the letterbox
# reaches the game: its binding logs a line. Closing ends the game cleanly.
#   xvfb_click.sh WRAPLINE CONTENT_DIR      (exit 77: skipped)
set -uo pipefail
wrapline=$1
content=$2

for tool in Xvfb xdotool; do
  if ! command -v "$tool" >/dev/null; then
    echo "skipped: $tool is not installed (scripts/setup.sh installs it)"
    exit 77
  fi
done

work=$(mktemp -d)
xvfb_pid=""
game_pid=""
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAILED: $*"
  echo "--- game log"; cat "$work/game.log" 2>/dev/null
  exit 1
}
# Waits up to $1 tenths of a second for a command to succeed.
wait_for() {
  local tries=$1; shift
  for ((i = 0; i < tries; i++)); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}

# Xvfb picks a free display itself and writes its number to fd 3.
Xvfb -displayfd 3 -screen 0 1024x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
wait_for 100 test -s "$work/display" || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=":$(head -n1 "$work/display")"
unset WAYLAND_DISPLAY SDL_VIDEODRIVER
export SDL_AUDIODRIVER=dummy

"$wrapline" --content "$content" --data-dir "$work/data" >"$work/game.log" 2>&1 &
game_pid=$!
window=""
find_window() { window=$(xdotool search --name '^Wrapline$' 2>/dev/null | head -n1); [ -n "$window" ]; }
wait_for 200 find_window || fail "no window appeared"
grep -q "running headless" "$work/game.log" && fail "the game ran headless"

# 800 x 800: the 720 x 1280 screen at 0.625, 175 pixels of bar on each side.
xdotool windowsize "$window" 800 800
size_is() { xdotool getwindowgeometry "$window" | grep -q "Geometry: 800x800"; }
wait_for 50 size_is || fail "the window was not resized"
sleep 0.5

# The button covers logical x 160..560, y 540..740 (window y 337..462).
click() { xdotool mousemove --window "$window" "$1" "$2" click 1; sleep 0.4; }
click 60 400    # on the left bar
click 540 400   # logical x 584: right of the button (a plain stretch would put it at 486, on it)
click 500 400   # logical x 520: on the button
clicks() { grep -c "no clip to play" "$work/game.log"; }
wait_for 50 test "$(clicks)" -ge 1 || fail "the click on the button did not reach the game"
sleep 0.3
[ "$(clicks)" -eq 1 ] || fail "expected one click through, saw $(clicks)"

# SDL turns SIGTERM into a quit, as closing the window does.
kill -TERM "$game_pid"
wait "$game_pid"
status=$?
game_pid=""
[ "$status" -eq 0 ] || fail "the game exited with $status"
grep -q "window closed" "$work/game.log" || fail "the game did not see the window close"
echo "1 passed, 0 failed"
