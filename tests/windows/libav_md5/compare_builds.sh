#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
# SPDX-License-Identifier: LGPL-2.1-or-later
# Our mingw build of FFmpeg against Debian's i386 libraries, one program
# (libav_md5.cpp) built against each:
#   compare_builds.sh LINUX_EXE WINDOWS_EXE PREFIX_DIR FIXTURE_DIR
# Streams made here with the ffmpeg CLI, and the real samples under
# $QEL_SHARED_DIR/media where they are, must decode to the same pictures and
# samples, bit for bit, under Wine as on Linux.
set -euo pipefail
linux_exe=$(realpath "$1")
windows_exe=$(realpath "$2")
prefix=$(realpath -m "$3")
fixtures=$(realpath -m "$4")
media=${QEL_SHARED_DIR:-}/media

source "$(dirname "${BASH_SOURCE[0]}")/../../support/missing_media.sh"
command -v ffmpeg >/dev/null || missing_media "no ffmpeg CLI to make the streams"
source "$(dirname "${BASH_SOURCE[0]}")/../wine_prefix.sh"
make_wine_prefix "$prefix"
keep_wineserver

rm -rf "$fixtures"
mkdir -p "$fixtures"
make_stream() {  # NAME SIZE ENCODER_OPTIONS...
  ffmpeg -nostdin -hide_banner -loglevel error -y -f lavfi -i "testsrc2=size=$2:rate=25" \
    -f lavfi -i "sine=frequency=440:sample_rate=44100" -t 2 "${@:3}" "$fixtures/$1"
}
make_stream wmv1_wmav1.asf 176x144 -c:v wmv1 -c:a wmav1
make_stream wmv2_wmav2.asf 320x240 -c:v wmv2 -b:v 1M -c:a wmav2 -b:a 128k
make_stream mp43_174x142.avi 174x142 -c:v msmpeg4 -c:a wmav2 -ac 1 -ar 22050
make_stream mp42.avi 176x144 -c:v msmpeg4v2 -an
make_stream m4s2_bframes_174x142.asf 174x142 -c:v mpeg4 -tag:v M4S2 -bf 2 -an
make_stream mp4s_bframes.avi 176x144 -c:v mpeg4 -tag:v MP4S -bf 2 -an
files=("$fixtures"/*)

# Every catalogue codec of the real samples that differs in no libm call
# inside its decoding loop (WMA Voice does: msvcrt's powf, expf and cos are
# not glibc's).
for sample in wmv3-main-768x576-wma2.wmv vc1-advanced-384x384.wmv wvp2-240x180-wma2-cover.wmv \
              mss2-1600x900-wma2-22k.wmv wma2-44k-stereo.wma wmapro-44k-stereo.wma wmalossless-44k-stereo.wma; do
  if [ -f "$media/$sample" ]; then files+=("$media/$sample"); else echo "no $sample under $media: left out"; fi
done

failures=0
for file in "${files[@]}"; do
  expected=$("$linux_exe" "$file")
  actual=$(timeout 300 wine "$windows_exe" "$(timeout 60 winepath -w "$file")" | tr -d '\r') || true
  if [ -z "$expected" ] || grep -q ' 0 ' <<<"$expected"; then
    echo "FAIL $(basename "$file"): the Linux build decoded nothing: [$expected]"; failures=$((failures + 1))
  elif [ "$expected" != "$actual" ]; then
    echo "FAIL $(basename "$file"): Linux [$expected], Wine [$actual]"; failures=$((failures + 1))
  else
    echo "same $(basename "$file"): $(tr '\n' ' ' <<<"$expected")"
  fi
done
[ "$failures" -eq 0 ]
