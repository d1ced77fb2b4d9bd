#!/bin/sh
# Makes the JVM's class-data archive of the game's Java side: the classes the
# game's start loads (com.wrapline.host.ArchiveTraining goes through them),
# kept so the JVM maps them instead of reading and checking them at every
# start. An archive holds for one jar at one path and one JVM build: the
# build makes one for the build tree's jar, the Debian package's postinst one
# for the installed jar (and again when the JVM is upgraded). The game uses it
# only when it is there and newer than the jar; the JVM drops one that does
# not match and starts without it.
#   make-class-archive.sh JAVA JAR ARCHIVE CONFIG.json
# The garbage collector must be the game's (platform/java/process_jvm.cpp).
set -eu
java=$1
jar=$2
archive=$3
config=$4
tmp="$archive.tmp.$$"
rm -f "$tmp"
trap 'rm -f "$tmp"' EXIT
"$java" -Xshare:auto -XX:+UseSerialGC -Djava.awt.headless=true -XX:-UsePerfData \
  -XX:ArchiveClassesAtExit="$tmp" -Xlog:cds=off -Xlog:cds+dynamic=off \
  -cp "$jar" com.wrapline.host.ArchiveTraining "$config"
[ -s "$tmp" ] || { echo "make-class-archive: the JVM wrote no archive for $jar" >&2; exit 1; }
# Whole or not at all: a game starting meanwhile never maps half a file.
mv -f "$tmp" "$archive"
