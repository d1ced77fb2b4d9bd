#!/usr/bin/env bash
# Builds the Debian package, unpacks it into a temporary root and plays the
# unpacked binary headless with no --content: it must find its own files,
# reach the start menu, and keep the player's data in the user's data folder.
#   deb_unpack.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() { echo "FAIL: $*"; exit 1; }

(cd "$build" && cpack -G DEB -B "$work/pkg" >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log"; fail "cpack"; }
deb=$(ls "$work"/pkg/*.deb)
echo "package: $(basename "$deb")"

depends=$(dpkg-deb -f "$deb" Depends)
echo "depends: $depends"
for lib in libbullet libbox2d libsdl2-2 libsdl2-ttf libsdl2-image libsqlite3 libcurl libavformat libavcodec \
           libswscale openjdk-17-jre-headless; do
  [[ "$depends" == *"$lib"* ]] || fail "no dependency on $lib"
done

dpkg-deb -x "$deb" "$work/root"
for f in usr/bin/wrapline usr/lib/wrapline/libwrapline_video.so usr/lib/wrapline/libwrapline_window.so usr/lib/wrapline/libwrapline_http.so usr/share/wrapline/build.json \
         usr/share/wrapline/java/wrapline-java.jar \
         usr/share/applications/wrapline.desktop usr/share/icons/hicolor/scalable/apps/wrapline.svg; do
  [ -e "$work/root/$f" ] || fail "the package has no $f"
done
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$work/root/usr/share/applications/wrapline.desktop" || fail "desktop entry"
fi

# A folder with no content of its own, a fresh home, no display.
mkdir -p "$work/cwd" "$work/home"
cd "$work/cwd"
env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_DATA_HOME HOME="$work/home" \
  "$work/root/usr/bin/wrapline" --headless --seconds 8 >"$work/play.log" 2>&1 || { cat "$work/play.log"; fail "play"; }
grep -q "LoadingScene: loading the start menu" "$work/play.log" || { cat "$work/play.log"; fail "never reached the start menu"; }
grep -qE "(video|HTTP) module" "$work/play.log" && { cat "$work/play.log"; fail "a module of the game's was not found or did not load"; }
[ -d "$work/home/.local/share/wrapline" ] || fail "no data folder in ~/.local/share/wrapline"
[ -z "$(ls -A "$work/cwd")" ] || fail "wrote into the working folder: $(ls -A "$work/cwd")"

# Unpacked without its maintainer scripts, the game has no class-data archive
# and started without one. The postinst (its paths moved into the temporary
# root) makes one for the installed jar, the game then maps the bridge's
# classes from it, and the prerm removes it again.
dpkg-deb -e "$deb" "$work/control"
for script in postinst prerm; do
  [ -x "$work/control/$script" ] || fail "the package has no $script"
  sed "s#/usr/share/wrapline#$work/root/usr/share/wrapline#g; s#/usr/lib/wrapline#$work/root/usr/lib/wrapline#g" \
    "$work/control/$script" >"$work/$script"
done
grep -q "interest-noawait /usr/lib/jvm/" "$work/control/triggers" || fail "no trigger on the JVM's folder"
archive="$work/root/usr/share/wrapline/java/wrapline-java.jsa"
sh "$work/postinst" configure 2>"$work/postinst.log" || { cat "$work/postinst.log"; fail "postinst"; }
[ -s "$archive" ] || { cat "$work/postinst.log"; fail "postinst made no class-data archive"; }
(cd "$work/cwd" && env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_DATA_HOME HOME="$work/home" WRAPLINE_STARTUP_TIMES=1 \
  JAVA_TOOL_OPTIONS="-Xlog:class+load=info:file=$work/classes.log" \
  "$work/root/usr/bin/wrapline" --headless >"$work/play2.log" 2>&1) || { cat "$work/play2.log"; fail "play with the archive"; }
grep -q "startup config-answer" "$work/play2.log" || { cat "$work/play2.log"; fail "no configuration answer with the archive"; }
grep -q "com.wrapline.host.Bridge source: shared objects file (top)" "$work/classes.log" ||
  fail "the bridge's classes were not mapped from the archive: $(grep 'host.Bridge ' "$work/classes.log")"
sh "$work/prerm" remove || fail "prerm"
[ ! -e "$archive" ] || fail "prerm left the class-data archive"
echo "PASS: the unpacked package reached the start menu"
