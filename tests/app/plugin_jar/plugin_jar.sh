#!/usr/bin/env bash
# A tester's jar before the shipped plugin (--plugin-jar, or settings.json's
# pluginJar): its plugin is the one the game talks to. Here its getData never
# returns, and the game still ends: on time when timed, within a second of
# SIGTERM or SIGINT, leaving no attach socket in /tmp.
#   plugin_jar.sh WRAPLINE CONTENT_DIR JAVA_HOME SHIPPED_JAR
set -uo pipefail
wrapline=$1
content=$2
java_home=$3
shipped=$4
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
pid=""
trap '[ -n "$pid" ] && kill -KILL "$pid" 2>/dev/null; rm -rf "$work"' EXIT
fail() { echo "FAILED: $*"; echo "--- game log"; tail -20 "$work/game.log"; exit 1; }

mkdir -p "$work/classes" "$work/data"
"$java_home/bin/javac" -nowarn -cp "$shipped" -d "$work/classes" "$here/VpnPluginHelper.java" || fail "javac"
"$java_home/bin/jar" cf "$work/tester.jar" -C "$work/classes" . || fail "jar"

# Timed: the first frame waits its limit for the stuck answer, then the game
# starts without ads and the run ends when its seconds are up.
start=$(date +%s)
timeout 60 "$wrapline" --headless --seconds 32 --plugin-jar "$work/tester.jar" --content "$content" \
  --data-dir "$work/data" >"$work/game.log" 2>&1
status=$?
[ "$status" -eq 0 ] || fail "timed play ended with $status"
grep -q "tester's plugin: getData never returns" "$work/game.log" || fail "the tester's plugin was not the one used"
grep -q "starting the game without ads" "$work/game.log" || fail "no start without ads"
(($(date +%s) - start < 40)) || fail "timed play took too long"

# A signal ends untimed play within a second, the stuck call notwithstanding.
for signal in TERM INT; do
  : >"$work/game.log"
  "$wrapline" --headless --plugin-jar "$work/tester.jar" --content "$content" --data-dir "$work/data" \
    >"$work/game.log" 2>&1 &
  pid=$!
  for ((i = 0; i < 300; i++)); do
    grep -q "getData never returns" "$work/game.log" && break
    sleep 0.1
  done
  grep -q "getData never returns" "$work/game.log" || fail "SIG$signal: the plugin was never asked"
  sleep 0.5
  kill -"$signal" "$pid"
  for ((i = 0; i < 10; i++)); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$pid" 2>/dev/null && fail "SIG$signal: still running a second later"
  wait "$pid"
  status=$?
  [ "$status" -eq 0 ] || fail "SIG$signal: ended with $status, not cleanly"
  [ -e "/tmp/.java_pid$pid" ] && fail "SIG$signal: the JVM left /tmp/.java_pid$pid"
  pid=""
done

# The same jar from the settings file, a path relative to the data folder.
cp "$work/tester.jar" "$work/data/mine.jar"
echo '{"pluginJar": "mine.jar"}' >"$work/data/settings.json"
timeout 60 "$wrapline" --headless --seconds 0.5 --content "$content" --data-dir "$work/data" >"$work/game.log" 2>&1
grep -q "tester's plugin: made for" "$work/game.log" || fail "settings.json's pluginJar was not used"
# A jar that is not there is bad input.
timeout 60 "$wrapline" --headless --seconds 0.5 --plugin-jar "$work/none.jar" --content "$content" \
  --data-dir "$work/data" >"$work/game.log" 2>&1
[ $? -eq 2 ] || fail "a missing jar is not bad input"
grep -q "the plugin jar $work/none.jar is not a file" "$work/game.log" || fail "no word of the missing jar"
echo "plugin jar: used, ends on time and on signals"
