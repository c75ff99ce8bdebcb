#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
# SPDX-License-Identifier: LGPL-2.1-or-later
# qel-play.exe under Wine against qel-play on Linux, on the same files:
#   player_under_wine.sh LINUX_PLAY WINDOWS_BUILD PREFIX_DIR WORK_DIR
# cmake --install of the windows build gives the folder a user copies; our
# decoder objects are registered with /i:override in a fresh prefix of this
# test's own. Both players run with SDL's dummy video driver and its disk
# audio driver (headless_sdl.sh), each run under a time limit. On each file
# played through, the pictures (timestamps and MD5s of their planes, in
# order) and the samples played are the same; clicks on the progress bar
# seek both to the same key picture and the same audio; hostile files end
# both with the same exit status and messages; a log and a script named
# outside ASCII work. QEL_SHARED_DIR's short samples are added (required when
# QEL_REQUIRE_MEDIA=1, as ./run test sets).
set -euo pipefail
here=$(dirname "${BASH_SOURCE[0]}")
source "$here/../support/missing_media.sh"
linux_play=$(realpath -m "$1")
build=$(realpath "$2")
prefix=$(realpath -m "$3")
work=$(realpath -m "$4")
media_dir=${QEL_SHARED_DIR:+$QEL_SHARED_DIR/media}
if [ ! -x "$linux_play" ]; then
  echo "$linux_play is missing: build the Linux tree QEL_LINUX_BUILD_DIR names (cmake --build --preset debug)" >&2
  exit 1
fi

source "$here/wine_prefix.sh"
source "$here/headless_sdl.sh"
make_wine_prefix "$prefix"
rm -rf "$work"
mkdir -p "$work/media" "$work/runs"
cmake --install "$build" --prefix "$work/app" >/dev/null
windows_play="$work/app/qel-play.exe"
timeout 120 wine regsvr32 /s /n /i:override "$(timeout 60 winepath -w "$work/app/qelDecoders.dll")"
# Wine hands a program the Unix arguments converted from the locale's
# encoding: names outside ASCII arrive intact from a UTF-8 locale only.
export LC_ALL=C.UTF-8

# Generated: WMV2 with WMA2 in ASF (a key picture each second), video only
# (MPEG-4 v3 in AVI, odd size) and audio only (WMA1 in ASF).
quiet=(-nostdin -hide_banner -loglevel error -y)
ffmpeg "${quiet[@]}" -f lavfi -i testsrc2=size=176x144:rate=25:duration=3 -f lavfi -i sine=f=440:r=44100:d=3 \
  -c:v wmv2 -g 25 -c:a wmav2 -b:a 64k "$work/media/wmv2-wma2.asf"
ffmpeg "${quiet[@]}" -f lavfi -i testsrc2=size=174x142:rate=25:duration=1.5 -c:v msmpeg4 "$work/media/mp43-174x142.avi"
ffmpeg "${quiet[@]}" -f lavfi -i sine=f=330:r=22050:d=1.5 -ac 2 -c:a wmav1 "$work/media/wma1.asf"
files=("$work/media/wmv2-wma2.asf" "$work/media/mp43-174x142.avi" "$work/media/wma1.asf")
samples=(vc1-advanced-384x384.wmv wmv3-main-768x576-wma2.wmv wma2-44k-stereo.wma mpg4-352x240.avi)
if [ -n "$media_dir" ] && (cd "$media_dir" 2>/dev/null && ls "${samples[@]}" >/dev/null 2>&1); then
  files+=("${samples[@]/#/$media_dir/}")
elif media_required; then
  echo "failed (QEL_REQUIRE_MEDIA=1): the shared samples are not all in ${media_dir:-QEL_SHARED_DIR}" >&2
  exit 1
else
  echo "the shared samples are not all in ${media_dir:-QEL_SHARED_DIR}: the generated streams only"
fi

failures=0
fail() { echo "FAILED: $*" >&2; failures=$((failures + 1)); }

# play SYSTEM NAME FILE [ARG...]: one run into runs/NAME.SYSTEM.{log,s16,out,err};
# its exit status in runs/NAME.SYSTEM.status.
play() {
  local system=$1 name=$2 file=$3 run="$work/runs/$2.$1" status=0
  shift 3
  rm -f "$run".*
  if [ "$system" = linux ]; then
    SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=$run.s16 \
      timeout 60 "$linux_play" "$file" --present-log "$run.log" "$@" >"$run.out" 2>"$run.err" || status=$?
  else
    # Unix paths name the same files for the program under Wine (drive Z:).
    run_headless_sdl "$windows_play" 60 dummy "$run.s16" "$file" --present-log "$run.log" "$@" >"$run.out" 2>"$run.err" ||
      status=$?
    grep -v '^running .* under wine' "$run.out" > "$run.out.kept" || true
    mv "$run.out.kept" "$run.out"
  fi
  # SDL's own notes about its disk driver are not the player's.
  sed -i '/^CRITICAL: /d; s/\r$//' "$run.err"
  echo "$status" > "$run.status"
}
pictures() { sed -n 's/^picture [a-z]* ts=\([0-9-]*\) .* md5=\([0-9a-f]*\)$/\1 \2/p' "$1"; }
dropped() { grep -c '^picture dropped ' "$1" || true; }

# same_runs NAME: both ended by themselves with status 0 and the same
# pictures and samples.
same_runs() {
  local run="$work/runs/$1" system
  for system in linux windows; do
    [ "$(cat "$run.$system.status")" = 0 ] || { fail "$1: $system answered $(cat "$run.$system.status"): $(cat "$run.$system.err")"; return; }
  done
  if [ "$(pictures "$run.linux.log")" != "$(pictures "$run.windows.log")" ]; then
    fail "$1: the pictures differ (timestamp, MD5):"$'\n'"$(diff <(pictures "$run.linux.log") <(pictures "$run.windows.log") | head -10)"
  fi
  local audio="no audio"
  if grep -q '^audio-format ' "$run.linux.log" "$run.windows.log"; then
    audio=$(same_samples "$1") || { fail "$1: $audio"; return; }
  fi
  echo "$1: $(pictures "$run.linux.log" | wc -l) pictures ($(dropped "$run.windows.log") dropped under Wine," \
       "$(dropped "$run.linux.log") on Linux), $audio: the same"
}
# same_samples NAME: both played the same samples, from the first audio
# range both logs begin at the same time on (where a player starts in its
# first decoded block depends on the moment its device starts); says how much.
same_samples() {
  local run="$work/runs/$1" system why start
  for system in linux windows; do
    grep -q '^audio-format ' "$run.$system.log" || { echo "$system played no audio"; return 1; }
  done
  start=$(awk 'FNR == NR { if (/^audio offset=/) seen[$4] = 1; next }
               /^audio offset=/ && seen[$4] { sub(/^ts=/, "", $4); print $4; exit }' "$run.linux.log" "$run.windows.log")
  [ -n "$start" ] || { echo "no audio range begins at the same time on both"; return 1; }
  for system in linux windows; do
    why=$(logged_samples "$run.$system.log" "$run.$system.s16" "$run.$system.samples" "$start") || { echo "$system: $why"; return 1; }
  done
  cmp -s "$run.linux.samples" "$run.windows.samples" ||
    { echo "the samples played differ: $(cmp "$run.linux.samples" "$run.windows.samples" 2>&1 | sed 's/.* differ: //')"; return 1; }
  echo "$(stat -c %s "$run.linux.samples") bytes of samples from $start (100 ns)"
}

for file in "${files[@]}"; do
  name=$(basename "$file")
  play linux "$name" "$file"
  play windows "$name" "$file"
  same_runs "$name"
done

# Clicks on the progress bar (the strip under the picture, its width the
# whole duration) at 0.4 s, to 75 % of the generated WMV2, and at 1.6 s, back
# to 10 %; q at 2.6 s. Each seek's target, the first picture after it (the
# key picture at or before the target) and the first audio after it are the
# same on both.
script="$work/seeks script ü.txt"
printf '%s\n' '0.4 click 132 154' '1.6 click 18 154' '2.6 key q' > "$script"
seek_view() {
  awk '/^seek / { print; want_picture = want_audio = 1; next }
       want_picture && /^picture / { print "  " $1 " " $3 " " $NF; want_picture = 0 }
       want_audio && /^audio offset=/ { print "  audio " $4; want_audio = 0 }' "$1"
}
for system in linux windows; do
  play "$system" seeks "$work/media/wmv2-wma2.asf" --script "$script"
done
run="$work/runs/seeks"
for system in linux windows; do
  [ "$(cat "$run.$system.status")" = 0 ] || fail "seeks: $system answered $(cat "$run.$system.status"): $(cat "$run.$system.err")"
done
if [ "$(seek_view "$run.linux.log" | grep -c '^seek ')" -ne 2 ]; then
  fail "seeks: the Linux player did not seek twice:"$'\n'"$(seek_view "$run.linux.log")"
elif [ "$(seek_view "$run.linux.log")" != "$(seek_view "$run.windows.log")" ]; then
  fail "seeks: where the players went differs:"$'\n'"$(diff <(seek_view "$run.linux.log") <(seek_view "$run.windows.log"))"
else
  echo "seeks: $(seek_view "$run.windows.log" | tr -s ' \n' ' '): the same"
fi
[ -s "$run.windows.log" ] || fail "seeks: no log under a name outside ASCII"

# Hostile files: the same exit status and messages on both, within the limit.
clip="$work/media/wmv2-wma2.asf"
: > "$work/media/empty.wmv"
awk 'BEGIN { srand(7); for (i = 0; i < 8192; i++) printf "%c", int(rand() * 256) }' > "$work/media/noise.wmv"
head -c 6000 "$clip" > "$work/media/cut.asf"
cp "$clip" "$work/media/scrambled.asf"
awk 'BEGIN { srand(11); for (i = 0; i < 12000; i++) printf "%c", int(rand() * 256) }' |
  dd of="$work/media/scrambled.asf" bs=1 seek=9000 conv=notrunc status=none
for file in empty.wmv noise.wmv cut.asf scrambled.asf missing.wmv; do
  for system in linux windows; do play "$system" "$file" "$work/media/$file"; done
  run="$work/runs/$file"
  linux_status=$(cat "$run.linux.status") windows_status=$(cat "$run.windows.status")
  if [ "$linux_status" -ge 124 ] || [ "$windows_status" -ge 124 ]; then
    fail "$file: a player did not end by itself (Linux $linux_status, Windows $windows_status)"
  elif [ "$linux_status" != "$windows_status" ] || ! cmp -s "$run.linux.err" "$run.windows.err"; then
    fail "$file: Linux answered $linux_status, Windows $windows_status:"$'\n'"$(diff "$run.linux.err" "$run.windows.err")"
  else
    echo "$file: status $windows_status, $(wc -l < "$run.windows.err") message line(s), the same"
  fi
done

[ "$failures" -eq 0 ] || exit 1
rm -rf "$work"
echo "qel-play.exe under $(wine --version) plays as qel-play on Linux"
