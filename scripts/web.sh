#!/usr/bin/env bash
# The game in a browser: installs emscripten, builds the libraries from
# Debian's source packages into a wasm prefix, builds the game for the web
# and serves its page on 127.0.0.1.
#   scripts/web.sh                 all of it, then serve (Ctrl-C stops)
#   scripts/web.sh --build-only    build only (CI)
#   scripts/web.sh --deps-only     the libraries only
#   scripts/web.sh --test          build, then the level scenarios under Node and
#                                  the page's tests in headless Chromium
# Environment: WRAPLINE_WEB_CACHE (default build-web-deps/) holds the source
# packages, their builds and the prefix; WRAPLINE_WEB_PORT (8080) the port;
# WRAPLINE_WEB_JOBS the parallel jobs (nproc).
# docs/web.md says how it is made and what differs.
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$PWD

mode=${1:-serve}
case "$mode" in
  serve | --build-only | --deps-only | --test) ;;
  *) echo "usage: scripts/web.sh [--build-only | --deps-only | --test]" >&2; exit 2 ;;
esac

cache=${WRAPLINE_WEB_CACHE:-$repo/build-web-deps}
jobs=${WRAPLINE_WEB_JOBS:-$(nproc)}
port=${WRAPLINE_WEB_PORT:-8080}
prefix=$cache/prefix
mkdir -p "$cache"/{downloads,src,build,stamps} "$prefix"

# ---- Tools ----------------------------------------------------------------
need=(emscripten dpkg-dev tcl fonts-dejavu-core)
if [ "$mode" = --test ]; then
  need+=(chromium)
  command -v npm > /dev/null || need+=(npm)  # a node that comes with its own npm needs no other
fi
source scripts/apt_packages.sh
apt_install_missing "${need[@]}"
# Debian's emscripten finds its JavaScript tools (acorn) among Debian's node modules.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
# Emscripten keeps its compiled system libraries in a cache of its own; a
# private one under the cache folder needs no write access to /usr/share.
export EM_CACHE=$cache/emcache
if [ ! -d "$EM_CACHE/sysroot" ]; then
  mkdir -p "$EM_CACHE"
  cp -a /usr/share/emscripten/cache/. "$EM_CACHE/" 2>/dev/null || true
fi

# ---- Source packages --------------------------------------------------------
# A private apt folder lists the deb-src of the archive the machine already
# uses; the machine's own lists are never touched.
apt_dir=$cache/apt
archive_uri() {
  local uri
  uri=$(grep -h -o -E '^(URIs:|deb) +[^ ]+' /etc/apt/sources.list /etc/apt/sources.list.d/*.sources \
        /etc/apt/sources.list.d/*.list 2>/dev/null | grep -v -- '-security' | head -1 | awk '{print $2}')
  echo "${uri:-http://deb.debian.org/debian}"
}
suite() { . /etc/os-release && echo "${VERSION_CODENAME:-bookworm}"; }
apt_opts=(-o "Dir::Etc::SourceList=$apt_dir/sources.list" -o "Dir::Etc::SourceParts=/dev/null"
          -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache" -o "Debug::NoLocking=1")
apt_ready=0
apt_update() {
  [ "$apt_ready" -eq 1 ] && return
  mkdir -p "$apt_dir"/lists/partial "$apt_dir"/cache/archives/partial
  echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $(archive_uri) $(suite) main" \
    > "$apt_dir/sources.list"
  apt-get "${apt_opts[@]}" update -q > "$apt_dir/update.log" 2>&1 || { cat "$apt_dir/update.log"; return 1; }
  apt_ready=1
}

# fetch PACKAGE: the source package's files in downloads/, unpacked once into src/PACKAGE.
fetch() {
  local pkg=$1 dsc
  dsc=$(ls "$cache/downloads/${pkg}_"*.dsc 2>/dev/null | head -1 || true)
  if [ -z "$dsc" ]; then
    apt_update
    (cd "$cache/downloads" && apt-get "${apt_opts[@]}" source --download-only "$pkg" > "$apt_dir/$pkg.log" 2>&1) ||
      { cat "$apt_dir/$pkg.log"; return 1; }
    dsc=$(ls "$cache/downloads/${pkg}_"*.dsc | head -1)
  fi
  if [ ! -d "$cache/src/$pkg" ]; then
    rm -rf "$cache/src/$pkg.tmp"
    dpkg-source --no-check -x "$dsc" "$cache/src/$pkg.tmp" > /dev/null
    mv "$cache/src/$pkg.tmp" "$cache/src/$pkg"
  fi
}

# built PACKAGE RECIPE: true when PACKAGE was built into the prefix by this recipe.
built() { [ -f "$cache/stamps/$1" ] && [ "$(cat "$cache/stamps/$1")" = "$2" ]; }
stamp() { echo "$2" > "$cache/stamps/$1"; }

# cmake_dep PACKAGE SUBDIR ARGS...: an emcmake build and install of src/PACKAGE/SUBDIR.
cmake_dep() {
  local pkg=$1 sub=$2
  shift 2
  local recipe="cmake $sub $* $(basename "$(ls "$cache/downloads/${pkg}_"*.dsc)")"
  built "$pkg" "$recipe" && return
  echo "web: building $pkg"
  rm -rf "$cache/build/$pkg"
  emcmake cmake -S "$cache/src/$pkg/$sub" -B "$cache/build/$pkg" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF "$@" > "$cache/build/$pkg.log" 2>&1 &&
  cmake --build "$cache/build/$pkg" -j "$jobs" >> "$cache/build/$pkg.log" 2>&1 &&
  cmake --install "$cache/build/$pkg" >> "$cache/build/$pkg.log" 2>&1 ||
    { tail -40 "$cache/build/$pkg.log"; return 1; }
  stamp "$pkg" "$recipe"
}

# zlib: its own configure script, in a copy of the source.
zlib_dep() {
  local recipe="configure --static $(basename "$(ls "$cache/downloads/zlib_"*.dsc)")"
  built zlib "$recipe" && return
  echo "web: building zlib"
  local b=$cache/build/zlib
  rm -rf "$b" && cp -r "$cache/src/zlib" "$b"
  (cd "$b" && emconfigure ./configure --prefix="$prefix" --static > build.log 2>&1 &&
   emmake make -j "$jobs" libz.a >> build.log 2>&1 && emmake make install >> build.log 2>&1) ||
    { tail -30 "$b/build.log"; return 1; }
  stamp zlib "$recipe"
}

# SQLite: the amalgamation made natively from the source tree (tclsh), then
# compiled by emcc alone, with the options the game's store needs.
sqlite_dep() {
  local recipe="amalgamation $(basename "$(ls "$cache/downloads/sqlite3_"*.dsc)") -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_THREADSAFE=0"
  built sqlite3 "$recipe" && return
  echo "web: building sqlite3"
  local b=$cache/build/sqlite3
  rm -rf "$b" && mkdir -p "$b"
  (cd "$b" && "$cache/src/sqlite3/configure" --disable-tcl > configure.log 2>&1 && make sqlite3.c > make.log 2>&1) ||
    { tail -30 "$b"/*.log; return 1; }
  emcc -O2 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_THREADSAFE=0 -c "$b/sqlite3.c" -o "$b/sqlite3.o"
  mkdir -p "$prefix/lib" "$prefix/include"
  rm -f "$prefix/lib/libsqlite3.a"
  emar rcs "$prefix/lib/libsqlite3.a" "$b/sqlite3.o"
  cp "$b/sqlite3.h" "$b/sqlite3ext.h" "$prefix/include/"
  stamp sqlite3 "$recipe"
}

# nlohmann-json: headers only.
json_dep() {
  local recipe="headers $(basename "$(ls "$cache/downloads/nlohmann-json3_"*.dsc)")"
  built nlohmann-json3 "$recipe" && return
  mkdir -p "$prefix/include"
  rm -rf "$prefix/include/nlohmann"
  cp -r "$cache/src/nlohmann-json3/include/nlohmann" "$prefix/include/"
  stamp nlohmann-json3 "$recipe"
}

deps() {
  local pkg
  for pkg in nlohmann-json3 sqlite3 box2d bullet zlib libpng1.6 freetype libsdl2 libsdl2-ttf libsdl2-image; do
    fetch "$pkg"
  done
  json_dep
  sqlite_dep
  cmake_dep box2d . -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF
  cmake_dep bullet . -DBUILD_BULLET2_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF \
    -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF -DINSTALL_LIBS=ON \
    -DUSE_GRAPHICAL_BENCHMARK=OFF -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF -DBULLET2_MULTITHREADING=OFF \
    -DUSE_DOUBLE_PRECISION=OFF -DBUILD_BULLET3=OFF
  zlib_dep
  cmake_dep libpng1.6 . -DPNG_SHARED=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF -DPNG_TOOLS=OFF \
    -DZLIB_ROOT="$prefix" -DM_LIBRARY=
  cmake_dep freetype . -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_BROTLI=ON \
    -DFT_DISABLE_PNG=ON -DFT_REQUIRE_ZLIB=ON -DZLIB_ROOT="$prefix"
  cmake_dep libsdl2 . -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF -DSDL_PTHREADS=OFF
  cmake_dep libsdl2-ttf . -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF \
    -DSDL2_DIR="$prefix/lib/cmake/SDL2"
  cmake_dep libsdl2-image . -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
    -DSDL2IMAGE_BACKEND_STB=OFF -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_TIF=OFF \
    -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TESTS=OFF \
    -DSDL2_DIR="$prefix/lib/cmake/SDL2"
}

# ---- The game ---------------------------------------------------------------
game() {
  echo "web: building the game"
  emcmake cmake -S "$repo" -B "$repo/build-web" -G Ninja -DWRAPLINE_WEB=ON -DWRAPLINE_WEB_PREFIX="$prefix" \
    -DCMAKE_BUILD_TYPE=Release > "$cache/configure-game.log" 2>&1 || { cat "$cache/configure-game.log"; return 1; }
  cmake --build "$repo/build-web" -j "$jobs"
}

# The level scenarios on the wasm runner, then the page in headless Chromium
# (puppeteer-core from tests/web/package-lock.json, on Debian's chromium).
web_tests() {
  local status=0
  echo "web: the level scenarios, and the others that need no sockets, under Node"
  local scenarios=("$repo"/tests/scenarios/levels/*.scn) f
  for f in "$repo"/tests/scenarios/*.scn; do
    grep -qxF "$(basename "$f")" "$repo/tests/web/desktop_only_scenarios.txt" || scenarios+=("$f")
  done
  node --no-experimental-fetch "$repo/build-web/wrapline-scenarios.js" run "${scenarios[@]}" \
    --content "$repo/content" > "$repo/build-web/scenarios.log" 2>&1 || status=1
  # A runner that dies mid-way (a wasm trap) prints no summary: show where it stopped.
  grep -E '^(FAILED|[0-9]+ passed)' "$repo/build-web/scenarios.log" || tail -5 "$repo/build-web/scenarios.log"
  [ "$status" -eq 0 ] || grep -B30 '^FAILED' "$repo/build-web/scenarios.log" | head -80
  echo "web: the page in headless Chromium"
  (cd "$repo/tests/web" && { [ -d node_modules/puppeteer-core ] || npm ci --no-audit --no-fund > npm.log 2>&1 ||
     { cat npm.log; exit 1; }; } && node --test --test-reporter=spec .) || status=1
  return "$status"
}

start=$SECONDS
deps
echo "web: the libraries ready ($((SECONDS - start)) s)"
[ "$mode" = --deps-only ] && exit 0
start=$SECONDS
game
echo "web: the game built ($((SECONDS - start)) s)"
[ "$mode" = --build-only ] && exit 0
if [ "$mode" = --test ]; then
  start=$SECONDS
  status=0
  web_tests || status=$?
  echo "web: tests done ($((SECONDS - start)) s)"
  exit "$status"
fi

site=$repo/build-web/site
echo "web: the game is at http://127.0.0.1:$port/ (Ctrl-C stops)"
exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$site"
