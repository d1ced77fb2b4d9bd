#!/usr/bin/env bash
# A session played in the real window and recorded (--record): three clicks,
# one of them through to the button, then F9's checks and F12's black box,
# then the window closed. The recording, replayed headless, logs the same lines at the same
# times and frames, and its checks hold.
#   xvfb_record.sh WRAPLINE CONTENT_DIR      (exit 77: skipped)
recorded=$(mktemp -d)
window_args=(--record "$recorded/session.scn")
. "$(dirname "$0")/xvfb_window.sh" "$@"
trap 'cleanup; rm -rf "$recorded"' EXIT

click 60 400    # on the left bar: nothing
click 500 400   # on the button
wait_for 50 has_lines "no clip to play" 1 || fail "the click on the button did not reach the game"
click 540 400   # beside it
xdotool key --window "$window" F9
xdotool key --window "$window" F12
wait_for 50 has_lines "black box: wrote the session to $work/data/black-box.scn (F12)" 1 || fail "F12 wrote no black box"
end_game

[ -s "$recorded/session.scn" ] || fail "no recording was written"
grep -q "^press " "$recorded/session.scn" || fail "the recording has no press: $(cat "$recorded/session.scn")"
grep -q "^expect scene 0$" "$recorded/session.scn" || fail "F9 added no checks: $(cat "$recorded/session.scn")"
"$wrapline" run "$recorded/session.scn" --content "$content" >"$work/replay.log" 2>&1 ||
  fail "the replay failed: $(cat "$work/replay.log")"
# Log lines only; the store's own line names the data folder, which differs,
# the black box's line is the session's alone, and play warns of the content's missing configuration file, which the
# replay's stage writes out whole.
lines() {
  grep -E '^ +[0-9.]+s f[0-9]+  ' "$1" | grep -v -e "store: progress kept in" -e "black box: wrote" -e "f0  warning: remote configuration:" |
    sed -E 's/^ +//'
}
if ! diff <(lines "$work/game.log") <(lines "$work/replay.log") >"$work/diff"; then
  fail "the replay's log differs from the session's: $(cat "$work/diff")"
fi
[ "$(lines "$work/game.log" | wc -l)" -gt 0 ] || fail "the session logged nothing to compare"
echo "1 passed, 0 failed"
