#!/bin/bash
# SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
# SPDX-License-Identifier: LGPL-2.1-or-later
# A real window: qel-play on an X server (Xvfb), paused on a picture, the
# window's pixels taken with xwd and compared with that picture as qel-decode
# decodes it, converted to RGB by libswscale. The renderer scales and
# converts colours its own way, so the two agree to a PSNR, not bit for bit:
# at least 30 dB. The screenshot stays as the test's artefact (ARTEFACT, a
# PNG), the one doc/ shows.
# usage: window_screenshot.sh QEL_PLAY QEL_DECODE ARTEFACT
set -euo pipefail
play=$1 decode=$2 artefact=$3
. "$(dirname "$0")/../support/missing_media.sh"
for tool in ffmpeg xvfb-run xwd; do
  command -v "$tool" >/dev/null || missing_media "$tool is not installed"
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
clip=$work/clip.asf
# Smooth colours, as a film has: on a test card's sharp colour edges SDL's
# software renderer, which takes the nearest chroma sample, stays under
# 30 dB (28.6 on testsrc2; 38.6 with Mesa's OpenGL renderer).
ffmpeg -nostdin -v error -f lavfi -i mandelbrot=size=320x240:rate=25 \
  -f lavfi -i "aevalsrc=0.3*sin(2*PI*440*t):s=44100" -t 3 -c:v wmv2 -b:v 2M -c:a wmav2 "$clip"
printf '1.0 key Space\n2.0 key Q\n' >"$work/script"

# The window is named for the file; it is taken once the log says the
# player is paused (the picture then stays).
cat >"$work/session" <<'SESSION'
set -eu
"$1" "$2" --script "$3/script" --present-log "$3/log" &
player=$!
for _ in $(seq 100); do grep -q '^pause' "$3/log" 2>/dev/null && break; sleep 0.1; done
sleep 0.3
xwd -silent -name "clip.asf - qel-play" -out "$3/window.xwd"
wait "$player"
SESSION
SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=$work/audio.raw timeout -s KILL 60 \
  xvfb-run -a -s "-screen 0 640x480x24" sh "$work/session" "$play" "$clip" "$work" 2>"$work/errors" ||
  { cat "$work/errors" >&2; echo "FAIL: the session under Xvfb failed" >&2; exit 1; }
grep -q '^pause' "$work/log" || { echo "FAIL: the player never paused" >&2; exit 1; }

# The picture on screen: the last one shown before the pause.
shown=$(sed -n '/^pause/q; s/^picture shown .* md5=//p' "$work/log" | tail -n 1)
"$decode" "$clip" --no-audio --framemd5 "$work/frames" -o "$work/clip.y4m" >/dev/null 2>&1
index=$(awk -F', *' -v md5="$shown" '/^#/ { next } { if ($6 == md5) { print n; exit } n++ }' "$work/frames")
[ -n "$index" ] || { echo "FAIL: the picture shown ($shown) is not one qel-decode decodes" >&2; exit 1; }

# The window holds the picture (320x240 at square pixels) above the strip.
ffmpeg -nostdin -v error -i "$work/window.xwd" -vf crop=320:240:0:0 -f rawvideo -pix_fmt rgb24 "$work/window.rgb"
# libswscale's exact conversion, every chroma sample interpolated.
ffmpeg -nostdin -v error -i "$work/clip.y4m" -vf "select=eq(n\,$index)" -sws_flags bicubic+full_chroma_int+accurate_rnd \
  -frames:v 1 -f rawvideo -pix_fmt rgb24 "$work/decoded.rgb"
psnr=$(ffmpeg -nostdin -hide_banner -f rawvideo -pix_fmt rgb24 -s 320x240 -i "$work/window.rgb" \
         -f rawvideo -pix_fmt rgb24 -s 320x240 -i "$work/decoded.rgb" -lavfi psnr -f null - 2>&1 |
       sed -n 's/.*PSNR r:.* average:\([0-9.inf]*\).*/\1/p')
mkdir -p "$(dirname "$artefact")"
ffmpeg -nostdin -v error -y -i "$work/window.xwd" -frames:v 1 "$artefact"
echo "picture $index, PSNR $psnr dB against qel-decode's picture in RGB, $(sed -n 's/^window //p' "$work/log"); screenshot: $artefact"
awk -v psnr="$psnr" 'BEGIN { exit !(psnr == "inf" || psnr + 0 >= 30) }' ||
  { echo "FAIL: PSNR $psnr dB is under 30 dB" >&2; exit 1; }
