# Sourced by the window tests: starts a virtual X server and the game in a
# window on it, sized 800 x 800 (the 720 x 1280 screen at 0.625, 175 pixels of
# bar on each side), with helpers to click it and to end it.
#   . xvfb_window.sh WRAPLINE CONTENT_DIR      (exit 77: skipped)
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

# Xvfb picks a free display itself and writes its number to fd 3. It keeps
# its screen in $work/Xvfb_screen0 (an XWD file), so a test can read pixels.
Xvfb -displayfd 3 -screen 0 1024x1024x24 -fbdir "$work" -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
wait_for 100 test -s "$work/display" || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=":$(head -n1 "$work/display")"
unset WAYLAND_DISPLAY SDL_VIDEODRIVER
export SDL_AUDIODRIVER=dummy

# A test may set window_args (an array) before sourcing this, for more options.
"$wrapline" --content "$content" --data-dir "$work/data" ${window_args[@]+"${window_args[@]}"} >"$work/game.log" 2>&1 &
game_pid=$!
window=""
# Only a shown window takes clicks: the game makes it hidden and shows it
# once its session is ready.
find_window() { window=$(xdotool search --onlyvisible --name '^Wrapline$' 2>/dev/null | head -n1); [ -n "$window" ]; }
wait_for 200 find_window || fail "no window appeared"
grep -q "running headless" "$work/game.log" && fail "the game ran headless"

xdotool windowsize "$window" 800 800
size_is() { xdotool getwindowgeometry "$window" | grep -q "Geometry: 800x800"; }
wait_for 50 size_is || fail "the window was not resized"
sleep 0.5

click() { xdotool mousemove --window "$window" "$1" "$2" click 1; sleep 0.4; }
# How many lines of the game's log hold the text.
lines_with() { grep -c -- "$1" "$work/game.log"; }
# Whether at least $2 lines hold the text $1 (asked anew on each try of wait_for).
has_lines() { [ "$(lines_with "$1")" -ge "$2" ]; }

# The colour shown at logical screen point ($1, $2), as "R G B" (0..255), read
# from the virtual screen itself: what the window really put there.
pixel() {
  local fb="$work/Xvfb_screen0" header
  read -r -a header < <(od --endian=big -An -tu4 -w100 -N100 "$fb")
  # header size, ..., byte order [7], bits per pixel [11], bytes per line [12], colours [19]
  local bpp=$((header[11] / 8)) stride=${header[12]} start=$((header[0] + header[19] * 12))
  local wx wy
  read -r wx wy < <(xdotool getwindowgeometry "$window" | sed -n 's/.*Position: \([0-9]*\),\([0-9]*\).*/\1 \2/p')
  # Logical (x, y) shows at window (175 + 0.625 x, 0.625 (1280 - y)).
  local px=$((wx + 175 + $1 * 5 / 8)) py=$((wy + (1280 - $2) * 5 / 8))
  local bytes
  read -r -a bytes < <(od -An -tu1 -N"$bpp" -j $((start + py * stride + px * bpp)) "$fb")
  if [ "${header[7]}" -eq 0 ]; then echo "${bytes[2]} ${bytes[1]} ${bytes[0]}"  # least significant byte first: B G R
  else echo "${bytes[bpp - 3]} ${bytes[bpp - 2]} ${bytes[bpp - 1]}"; fi
}
# The brightness (0..765) of a pixel() answer.
brightness() { local r g b; read -r r g b <<<"$1"; echo $((r + g + b)); }

# SDL turns SIGTERM into a quit, as closing the window does.
end_game() {
  kill -TERM "$game_pid"
  wait "$game_pid"
  local status=$?
  game_pid=""
  [ "$status" -eq 0 ] || fail "the game exited with $status"
  grep -q "window closed" "$work/game.log" || fail "the game did not see the window close"
}
