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

# logged_samples LOG PLAYED OUT [FROM]: the samples of the audio ranges of a
# player's presentation log ("audio offset=O bytes=N ts=T", in the bytes its
# device was given; tools/qel-play/presentation_log.h), in order, from
# PLAYED, the disk driver's file, into OUT; with FROM, those from the range
# of that timestamp on. Fails, saying why, when every
# other byte the device was given is not silence, or PLAYED is longer than
# the log's total ("audio-end bytes=N") by other than silence before it.
logged_samples() {
  local log=$1 played=$2 out=$3 from=${4:-} total size
  total=$(sed -n 's/^audio-end bytes=\([0-9]*\)$/\1/p' "$log")
  size=$(stat -c %s "$played")
  [ -n "$total" ] || { echo "the log has no audio-end line"; return 1; }
  [ "$size" -ge "$total" ] || { echo "$size bytes were played, the log gave the device $total"; return 1; }
  local lead=$((size - total)) rest="$out.rest" offset bytes timestamp taking=${from:+no}
  : > "$out"
  cp "$played" "$rest"
  while read -r offset bytes timestamp; do
    offset=$((offset + lead))
    [ "$timestamp" != "$from" ] || taking=
    [ -n "$taking" ] || dd if="$played" iflag=skip_bytes,count_bytes skip="$offset" count="$bytes" status=none >> "$out"
    dd if=/dev/zero of="$rest" oflag=seek_bytes seek="$offset" bs="$bytes" count=1 conv=notrunc status=none
  done < <(sed -n 's/^audio offset=\([0-9]*\) bytes=\([0-9]*\) ts=\([0-9-]*\)$/\1 \2 \3/p' "$log")
  [ -z "$taking" ] || { echo "the log has no audio range at $from"; return 1; }
  # What is left once the ranges are cleared must be silence.
  local sound
  sound=$(first_sound "$rest")
  rm -f "$rest"
  [ -z "$sound" ] || { echo "byte $sound of what was played is outside the log's audio ranges and not silence"; return 1; }
}

# psnr_rgb24 WIDTH HEIGHT A B: the PSNR in dB of two raw RGB24 pictures,
# "inf" when they are equal, by FFmpeg's psnr filter.
psnr_rgb24() {
  local size=$1x$2
  ffmpeg -nostdin -hide_banner -f rawvideo -pix_fmt rgb24 -s "$size" -i "$3" -f rawvideo -pix_fmt rgb24 -s "$size" -i "$4" \
    -lavfi psnr -f null - 2>&1 | sed -n 's/.*PSNR .* average:\([0-9.inf]*\) .*/\1/p'
}
