#!/usr/bin/env bash
# The shipped game in a real window on a virtual X server: level 1 lost by
# dragging the hand into the enemy, then the lose panel's Skip asks for a
# rewarded ad. While it loads, the "Loading ad..." overlay is on top of the
# panel in the window's own pixels, and a click on the panel's Menu button
# under it does nothing: the recording's checks, taken after, still see the
# level with its lose panel open.
#   xvfb_lose_overlay.sh WRAPLINE CONTENT_DIR      (exit 77: skipped)
source_content=$2
shipped=$(mktemp -d)
# The shipped content, but its rewarded ad fills only after a long while, so
# the overlay stays up through the checks however slow the machine is.
cp -rs "$(cd "$source_content" && pwd)/." "$shipped/"
rm "$shipped/ads-profile.json"
sed -e 's/"google1.rewarded": { "fill_seconds": [0-9.]* }/"google1.rewarded": { "fill_seconds": 60 }/' \
    -e 's/"no_fill_chance": [0-9.]*/"no_fill_chance": 0/' "$source_content/ads-profile.json" >"$shipped/ads-profile.json"
grep -q '"google1.rewarded": { "fill_seconds": 60 }' "$shipped/ads-profile.json" || {
  echo "FAILED: could not slow the rewarded ad in $source_content/ads-profile.json"
  exit 1
}
recorded=$(mktemp -d)
window_args=(--record "$recorded/session.scn")
. "$(dirname "$0")/xvfb_window.sh" "$1" "$shipped"
trap 'cleanup; rm -rf "$recorded" "$shipped"' EXIT

# Logical (x, y) shows at window (175 + 0.625 x, 0.625 (1280 - y)).
wait_for 300 has_lines "LoadingScene: loading the start menu" 1 || fail "never reached the start menu"
sleep 1
click 400 406   # Play, logical centre (360, 630): level 1
sleep 2

# Level 1's camera: 110.3 pixels a world unit about world (0, -0.45). The
# hand at world (0, -3.1) is logical (360, 348); round the shelf to the
# enemy at world (1.9, 1.6) by way of world (2.2, -1).
drag_to() {
  local steps=15 x0=$1 y0=$2 x1=$3 y1=$4
  for ((i = 1; i <= steps; i++)); do
    xdotool mousemove --window "$window" $((x0 + (x1 - x0) * i / steps)) $((y0 + (y1 - y0) * i / steps))
    sleep 0.03
  done
}
xdotool mousemove --window "$window" 400 583 mousedown 1
sleep 0.2
drag_to 400 583 552 438
drag_to 552 438 531 286
sleep 0.2
xdotool mouseup 1

# The lose panel's Restart button, logical (360, 525), and a point of the
# overlay's card, logical (150, 640), once the panel is up.
# The button's face is a clear blue; the level behind is a pale cream.
panel_is_up() { local r g b; read -r r g b <<<"$(pixel 360 525)"; [ "$b" -gt 200 ] && [ $((b - r)) -gt 100 ]; }
wait_for 60 panel_is_up || fail "no lose panel after the hit: Restart's place shows $(pixel 360 525)"
sleep 1
panel=$(pixel 360 525)
card_before=$(pixel 150 640)

click 512 472   # Skip, logical centre (540, 525)
wait_for 50 has_lines "google1.rewarded loading" 1 || fail "Skip asked for no rewarded ad"
sleep 0.5
dimmed=$(pixel 360 525)
card=$(pixel 150 640)
# The overlay dims everything under it to a fifth; its card is the ink colour.
[ "$(brightness "$dimmed")" -le $(($(brightness "$panel") / 4 + 10)) ] ||
  fail "the panel is not under the overlay: Restart's place went from $panel to $dimmed"
read -r r g b <<<"$card"
[ "$r" -le 60 ] && [ "$g" -le 60 ] && [ "$b" -le 75 ] && [ "$b" -ge "$r" ] ||
  fail "the overlay's card is not on top at (150, 640): $card (was $card_before)"

click 287 472   # the panel's Menu, logical centre (180, 525), under the overlay
sleep 1.5
[ "$(brightness "$(pixel 360 525)")" -le $(($(brightness "$panel") / 4 + 10)) ] ||
  fail "the overlay went away after the click under it: $(pixel 360 525)"
xdotool key --window "$window" F9
sleep 0.3
end_game

[ -s "$recorded/session.scn" ] || fail "no recording was written"
grep -q "^expect scene 3$" "$recorded/session.scn" ||
  fail "the click under the overlay left the level: $(grep '^expect' "$recorded/session.scn")"
grep -q "^expect active Canvas/LosePanel true$" "$recorded/session.scn" ||
  fail "the lose panel did not stay open: $(grep '^expect' "$recorded/session.scn")"
echo "1 passed, 0 failed"
