#!/usr/bin/env bash
# `wrapline --headless --watch` on a copy of the guide's example level: an
# edit is reloaded, a broken edit is logged and the run goes on, a fix
# reloads again. Usage: watch_headless.sh WRAPLINE CONTENT_DIR EXAMPLE.json
set -euo pipefail
wrapline=$1 content=$2 example=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
scene=$work/level.json
cp "$example" "$scene"
log=$work/log.txt

"$wrapline" --headless --watch --seconds 30 "$scene" --content "$content" --data-dir "$work/data" > "$log" 2>&1 &
pid=$!

# Waits (up to 10 s) for the log to hold TEXT N times.
wait_for() {
    local text=$1 times=${2:-1}
    for _ in $(seq 100); do
        [ "$(grep -cF -- "$text" "$log" || true)" -ge "$times" ] && return 0
        sleep 0.1
    done
    echo "never logged: $text (x$times)"; cat "$log"; kill "$pid" 2>/dev/null || true; exit 1
}

wait_for "watch: watching $scene"
sed -i 's/Take the rope round the crate to the dog/Round the crate/' "$scene"
wait_for "watch: reloaded $scene"
echo '{ "name": "Broken", "objects": [' > "$scene"
wait_for "watch: $scene: not valid JSON"
cp "$example" "$scene"
wait_for "watch: reloaded $scene" 2
grep -q "playing $scene" "$log"
# Interrupted, the game quits as it would when closed.
kill -INT "$pid"
status=0
wait "$pid" || status=$?
if [ "$status" -ne 0 ]; then echo "exit status $status"; cat "$log"; exit 1; fi
echo "watch reloaded, reported the broken edit and reloaded the fix"
