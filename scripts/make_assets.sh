#!/usr/bin/env bash
# Regenerates the game's own art, sounds and promotional clips, and the flat
# test atlas: content/sprites/atlas.{png,json} (from the SVG files in
# content/art/), content/sounds/*.wav, content/promo/videos/*.mp4 and
# tests/render/content/sprites/atlas.{png,json} (from tests/render/art/).
# The sounds include the music loop the menus and levels play.
# Commit what changes. The clips come from the ffmpeg command's own test
# sources (nothing is downloaded); without ffmpeg they are left as they are.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${BUILD_DIR:-build}
cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
cmake --build "$build_dir" -j "$(nproc)" --target make_atlas make_sounds
"$build_dir/make_atlas" content/art content/sprites
"$build_dir/make_atlas" tests/render/art tests/render/content/sprites --width 256
"$build_dir/make_sounds" content/sounds

# Three short clips, 320 x 180 at 25 frames a second (60 frames: 2.4 s), H.264.
make_clip() {
  local name=$1 source=$2 title=$3
  local font=/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
  local look="scale=320:180:flags=neighbor"
  [ -f "$font" ] && look+=",drawtext=fontfile=$font:text='$title':fontsize=26:fontcolor=white:borderw=2:bordercolor=black:x=(w-text_w)/2:y=h-text_h-12"
  ffmpeg -hide_banner -loglevel error -y -f lavfi -i "$source" -frames:v 60 -vf "$look,format=yuv420p" \
    -c:v libx264 -preset veryslow -crf 30 -g 25 -threads 1 -an -map_metadata -1 \
    -fflags +bitexact -flags:v +bitexact -movflags +faststart "content/promo/videos/$name.mp4"
}
if command -v ffmpeg > /dev/null; then
  mkdir -p content/promo/videos
  make_clip sky_hopper "testsrc2=size=320x180:rate=25" "Sky Hopper"
  make_clip tile_tumble "life=size=80x45:rate=25:mold=10:ratio=0.3:seed=7:death_color=#1a1a40:life_color=#40c0ff" "Tile Tumble"
  make_clip orbit_run "mandelbrot=size=320x180:rate=25" "Orbit Run"
else
  echo "make_assets.sh: no ffmpeg command (apt-get install ffmpeg): the promotional clips are left as they are" >&2
fi
