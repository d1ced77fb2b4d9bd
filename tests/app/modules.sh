#!/usr/bin/env bash
# The window, `shot` and HTTP come from modules beside the program: the
# program draws a shot and reads the promotion feed through them, and a copy
# of the program without its modules says so clearly, refuses to draw, plays
# headless and goes on without the feed.
# Usage: modules.sh WRAPLINE CONTENT_DIR
set -euo pipefail
wrapline=$1 content=$2
# Beside the build folder, so a hard link stands in for a copy of the program.
work=$(mktemp -d "$(dirname "$wrapline")/modules.XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() { echo "$1"; [ -f "$work/out.txt" ] && cat "$work/out.txt"; exit 1; }

"$wrapline" shot "$work/menu.png" --scene 1 --content "$content" --data-dir "$work/data" > "$work/out.txt" 2>&1 ||
    fail "the program with its module did not draw"
[ -s "$work/menu.png" ] || fail "no picture written"
"$wrapline" --headless --seconds 8 --content "$content" --data-dir "$work/data" > "$work/out.txt" 2>&1 ||
    fail "the program with its modules did not play"
grep -q "CrossPromosionGetValue: feed read" "$work/out.txt" || fail "the feed was not read through the HTTP module"

mkdir "$work/alone"
ln "$wrapline" "$work/alone/wrapline" 2>/dev/null || cp "$wrapline" "$work/alone/wrapline"
status=0
"$work/alone/wrapline" shot "$work/alone.png" --scene 1 --content "$content" --data-dir "$work/data" > "$work/out.txt" 2>&1 ||
    status=$?
[ "$status" -eq 2 ] || fail "without the module, shot ended with $status, not 2"
grep -q "wrapline: cannot draw: no window module beside the program" "$work/out.txt" || fail "no clear message"
[ ! -e "$work/alone.png" ] || fail "a picture was written without the module"

DISPLAY=:0 "$work/alone/wrapline" --seconds 0.2 --content "$content" --data-dir "$work/data" > "$work/out.txt" 2>&1 ||
    fail "without the module, play did not fall back to headless"
grep -q "wrapline: no window module beside the program; running headless" "$work/out.txt" || fail "no word of the fallback"

"$work/alone/wrapline" --headless --seconds 8 --content "$content" --data-dir "$work/data" > "$work/out.txt" 2>&1 ||
    fail "without the HTTP module, play did not go on"
grep -q "http: no HTTP module beside the program" "$work/out.txt" || fail "no word of the missing HTTP module"
grep -q "CrossPromosionGetValue: feed read" "$work/out.txt" && fail "a feed was read without the HTTP module"
echo "modules: ok"
