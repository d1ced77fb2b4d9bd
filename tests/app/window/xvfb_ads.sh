#!/usr/bin/env bash
# A full-screen ad in a real window on a virtual X server: while it covers the
# game, a click on a button under it does not reach the game; a click on its
# close button closes it, and the game resumes.
#   xvfb_ads.sh WRAPLINE CONTENT_DIR      (exit 77: skipped)
. "$(dirname "$0")/xvfb_window.sh" "$@"

# Logical (x, y) shows at window (175 + 0.625 x, 0.625 (1280 - y)).
request() { click 400 291; }   # the Request button, logical centre (360, 815)
show() { click 400 478; }      # the Show button, logical centre (360, 515)
close_ad() { click 582 43; }   # the ad's close button, logical centre (652, 1212)

request
wait_for 50 has_lines "Ads interstitial Loaded" 1 || fail "the interstitial did not load"
show
wait_for 50 has_lines "Ads paused" 1 || fail "the shown ad did not pause the game"
request
sleep 0.3
[ "$(lines_with "google1.interstitial loading")" -eq 1 ] || fail "a click under the ad reached the game"
close_ad
wait_for 50 has_lines "Ads resumed" 1 || fail "the close button did not close the ad"
grep -q "Ads interstitial Closed" "$work/game.log" || fail "no closed event"
request
wait_for 50 has_lines "google1.interstitial loading" 2 || fail "the game did not get its clicks back"

end_game
echo "1 passed, 0 failed"
