#!/usr/bin/env bash
# The JVM's class-data archive beside the jar: a copy of the game with its
# jar in a folder of its own starts headless to the configuration's answer
# with no archive, a garbage one, one made for another jar, one older than its
# jar, and one made for it. Only the last is mapped (the bridge's classes come
# from it); every other start falls back to loading the classes, with no
# warning in the game's log.
#   class_archive.sh WRAPLINE JAVA CONTENT_DIR MAKE_ARCHIVE_SCRIPT
set -uo pipefail
wrapline=$1
java=$2
content=$3
make_archive=$4
build=$(dirname "$wrapline")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAILED: $*"; [ -f "$work/out" ] && { echo "--- output"; cat "$work/out"; }; exit 1; }

# The program finds its jar (and the archive beside it) in java/ beside itself.
mkdir -p "$work/game/java"
cp "$wrapline" "$work/game/wrapline"
cp "$build"/libwrapline_*.so "$work/game/" 2>/dev/null
jar="$work/game/java/wrapline-java.jar"
archive="$work/game/java/wrapline-java.jsa"
cp "$build/java/wrapline-java.jar" "$jar"

# Starts the copy; $1 says whether the bridge's classes must come from the archive.
start() {
  local mapped=$1 what=$2
  rm -f "$work/classes.log"
  WRAPLINE_STARTUP_TIMES=1 JAVA_TOOL_OPTIONS="-Xlog:class+load=info:file=$work/classes.log" \
    "$work/game/wrapline" --headless --content "$content" --data-dir "$work/data" >"$work/out" 2>&1 \
    || fail "$what: the game exited with $?"
  grep -q "startup config-answer" "$work/out" || fail "$what: the configuration's answer never came"
  grep -q "\[cds" "$work/out" && fail "$what: the JVM's archive warnings reached the game's log"
  local from
  from=$(grep "com.wrapline.host.Bridge source:" "$work/classes.log")
  [ -n "$from" ] || fail "$what: the JVM never loaded the bridge"
  if [ "$mapped" = yes ]; then
    [[ "$from" == *"shared objects file (top)"* ]] || fail "$what: the bridge was not mapped from the archive: $from"
  else
    [[ "$from" != *"shared objects file"* ]] || fail "$what: the bridge came from an archive: $from"
  fi
  echo "ok: $what"
}

start no "no archive"

head -c 65536 /dev/urandom >"$archive"
start no "a garbage archive"

# The build's own, made for the build tree's jar at another path.
rm -f "$archive"
if [ -f "$build/java/wrapline-java.jsa" ]; then
  cp "$build/java/wrapline-java.jsa" "$archive"
  start no "an archive made for another jar"
fi

sh "$make_archive" "$java" "$jar" "$archive" "$content/remote-config.json" || fail "the archive could not be made"
start yes "the archive made for this jar"

# A jar newer than its archive is another jar: the game does not offer it.
sleep 1
touch "$jar"
start no "an archive older than its jar"

# Made again, then the jar replaced and the archive touched after it: the game
# offers it, and the JVM finds the jar is not the one it was made for.
sh "$make_archive" "$java" "$jar" "$archive" "$content/remote-config.json" || fail "the archive could not be made"
sleep 1
cp "$build/java/wrapline-java.jar" "$jar"
touch "$archive"
start no "an archive the JVM finds stale"
echo "1 passed, 0 failed"
