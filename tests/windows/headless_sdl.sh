# SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
# SPDX-License-Identifier: LGPL-2.1-or-later
# Sourced by the Wine tests of programs on our SDL2 build, after
# wine_prefix.sh: they run without a display or a sound card, on SDL's
# offscreen or dummy video driver and its disk audio driver, which writes the
# samples played to a file.

# run_headless_sdl EXE SECONDS VIDEO_DRIVER PLAYED_FILE [ARG...]: EXE under
# Wine with that video driver, what it plays written to PLAYED_FILE (a Linux
# path); its exit status.
run_headless_sdl() {
  local exe=$1 limit=$2 video=$3 played=$4
  shift 4
  rm -f "$played"
  SDL_VIDEODRIVER=$video SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=$(timeout 60 winepath -w "$played") \
    run_wine_program "$exe" "$limit" "$@"
}

# played_as PLAYED_FILE SAMPLES FRAME_BYTES: whether the disk driver's file
# holds SAMPLES exactly, after the silence the device played before them
# (whole frames) and before nothing but silence. Says how it differs.
played_as() {
  local played=$1 samples=$2 frame=$3
  # The first byte that is not zero of each, counted from 1: they are the
  # same byte when SAMPLES were played.
  local in_played in_samples
  in_played=$(first_sound "$played")
  in_samples=$(first_sound "$samples")
  [ -n "$in_samples" ] || { echo "$(basename "$samples") is silent"; return 1; }
  [ -n "$in_played" ] || { echo "only silence was played"; return 1; }
  local offset=$((in_played - in_samples)) length
  [ "$offset" -ge 0 ] && [ $((offset % frame)) -eq 0 ] ||
    { echo "the first sound played is at byte $in_played, the samples' own at byte $in_samples"; return 1; }
  length=$(stat -c %s "$samples")
  cmp -s -i "$offset:0" -n "$length" "$played" "$samples" ||
    { echo "the samples played from byte $offset differ from $(basename "$samples"): $(cmp -i "$offset:0" -n "$length" "$played" "$samples" 2>&1 | sed 's/.* differ: //')"; return 1; }
  [ "$(tail -c +$((offset + length + 1)) "$played" | tr -d '\0' | head -c 1 | wc -c)" -eq 0 ] ||
    { echo "more than silence was played after $(basename "$samples")"; return 1; }
}
first_sound() { cmp "$1" /dev/zero 2>/dev/null | sed -n 's/.* differ: byte \([0-9]*\),.*/\1/p'; }

# psnr_rgb24 WIDTH HEIGHT A B: the PSNR in dB of two raw RGB24 pictures,
# "inf" when they are equal, by FFmpeg's psnr filter.
psnr_rgb24() {
  local size=$1x$2
  ffmpeg -nostdin -hide_banner -f rawvideo -pix_fmt rgb24 -s "$size" -i "$3" -f rawvideo -pix_fmt rgb24 -s "$size" -i "$4" \
    -lavfi psnr -f null - 2>&1 | sed -n 's/.*PSNR .* average:\([0-9.inf]*\) .*/\1/p'
}
