#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
# SPDX-License-Identifier: LGPL-2.1-or-later
# Our SDL2 build under Wine with no display and no sound card, as the
# player's tests run it:
#   sdl_headless_under_wine.sh SDL_HEADLESS_EXE PREFIX_DIR WORK_DIR
# On each of SDL's offscreen and dummy video drivers, sdl_headless.exe shows
# a picture the ffmpeg tool made through a planar YUV texture and plays a
# tone through the disk audio driver: the drawing read back is within 30 dB
# PSNR of FFmpeg's RGB of the picture, and the samples played are the tone's.
set -euo pipefail
here=$(dirname "${BASH_SOURCE[0]}")
program=$(realpath "$1")
prefix=$(realpath -m "$2")
work=$(realpath -m "$3")

source "$here/wine_prefix.sh"
source "$here/headless_sdl.sh"
make_wine_prefix "$prefix"
keep_wineserver
rm -rf "$work"
mkdir -p "$work"

# An odd width (the chroma rows round up), sharp colour edges, and a stereo
# tone with a different pitch on each side. An even height: FFmpeg's RGB of a
# 4:2:0 picture of odd height stretches its chroma rows over the picture's
# rather than giving each two, and is 25 dB from the exact conversion, which
# SDL's matches.
width=161 height=120 rate=44100 channels=2
quiet=(-nostdin -hide_banner -loglevel error -y)
# testsrc2 makes even sizes only.
ffmpeg "${quiet[@]}" -f lavfi -i "testsrc2=size=$((2 * width))x$((2 * height))" -frames:v 1 -vf "scale=$width:$height" \
  -f rawvideo -pix_fmt yuv420p "$work/picture.yuv"
ffmpeg "${quiet[@]}" -f rawvideo -pix_fmt yuv420p -s "${width}x${height}" -i "$work/picture.yuv" \
  -f rawvideo -pix_fmt rgb24 "$work/picture.rgb"
ffmpeg "${quiet[@]}" -f lavfi -i "sine=f=440:r=$rate:d=0.5" -f lavfi -i "sine=f=660:r=$rate:d=0.5" \
  -filter_complex amerge=inputs=2 -f s16le -c:a pcm_s16le "$work/tone.s16"

to_windows() { timeout 60 winepath -w "$1"; }
failures=0
for video in offscreen dummy; do
  output=$(run_headless_sdl "$program" 60 "$video" "$work/played-$video.s16" "$width" "$height" \
             "$(to_windows "$work/picture.yuv")" "$(to_windows "$work/shot-$video.rgb")" \
             "$(to_windows "$work/tone.s16")" "$rate" "$channels" | tr -d '\r') ||
    { echo "FAILED: $video: sdl_headless.exe answered $?" >&2; failures=$((failures + 1)); continue; }
  echo "$output"
  drivers=$(grep -E '^(video|audio) ' <<<"$output" | paste -sd ' ')
  [ "$drivers" = "video $video audio disk" ] || { echo "FAILED: $video: ran on [$drivers]" >&2; failures=$((failures + 1)); }
  psnr=$(psnr_rgb24 "$width" "$height" "$work/shot-$video.rgb" "$work/picture.rgb")
  echo "$video: the drawing against FFmpeg's RGB: ${psnr:-no} dB PSNR"
  if [ "$psnr" != inf ] && ! awk -v p="${psnr:-0}" 'BEGIN { exit !(p >= 30) }'; then
    echo "FAILED: $video: the drawing is ${psnr:-no} dB from FFmpeg's RGB of the picture, below 30" >&2
    failures=$((failures + 1))
  fi
  played=$(played_as "$work/played-$video.s16" "$work/tone.s16" $((2 * channels))) ||
    { echo "FAILED: $video: $played" >&2; failures=$((failures + 1)); }
done
[ "$failures" -eq 0 ] || exit 1
rm -rf "$work"
echo "our SDL2 build draws planar YUV on the offscreen and dummy drivers and plays through the disk driver under Wine"
