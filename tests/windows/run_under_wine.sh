#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
# SPDX-License-Identifier: LGPL-2.1-or-later
# Runs the Windows test program under Wine in a prefix of its own:
#   run_under_wine.sh TEST_EXE PLUGIN_DLL DECODERS_DLL PREFIX_DIR FIXTURE_DIR
# The prefix is made afresh (32-bit, no display, no debugger); our decoder
# objects are registered in it with regsvr32 /i:override (Wine's WMV and WMA
# objects are stubs); the scripted decoder objects the program registers
# itself, in its own process. Streams and their decodes by the ffmpeg CLI
# are generated for the comparisons, and the prefix's own wineserver is ended
# at the end (wine_prefix.sh).
set -euo pipefail

test_exe=$(realpath "$1")
plugin_dll=$(realpath "$2")
decoders_dll=$(realpath "$3")
prefix=$(realpath -m "$4")
fixtures=$(realpath -m "$5")

source "$(dirname "${BASH_SOURCE[0]}")/wine_prefix.sh"
make_wine_prefix "$prefix"
keep_wineserver

decoders_windows_path=$(timeout 60 winepath -w "$decoders_dll")
timeout 120 wine regsvr32 /s /n /i:override "$decoders_windows_path" ||
  { echo "regsvr32 /n /i:override qelDecoders.dll failed" >&2; exit 1; }

mkdir -p "$fixtures"
quiet=(-hide_banner -loglevel error -y)
ffmpeg "${quiet[@]}" -f lavfi -i testsrc=size=176x144:rate=25 -frames:v 25 -c:v wmv2 -b:v 400k "$fixtures/wmv2.avi"
ffmpeg "${quiet[@]}" -i "$fixtures/wmv2.avi" -f rawvideo -pix_fmt yuv420p "$fixtures/wmv2.yuv"
# Converted by libswscale with the flags of our decoder objects, then turned
# bottom-up (flipped first, the chroma would be interpolated the other way).
ffmpeg "${quiet[@]}" -i "$fixtures/wmv2.avi" -vf 'scale=flags=bicubic+accurate_rnd+bitexact,format=bgr24,vflip' \
  -f rawvideo "$fixtures/wmv2.bgr24"
ffmpeg "${quiet[@]}" -f lavfi -i sine=frequency=440:sample_rate=44100:duration=2 -ac 2 -c:a wmav2 -b:a 128k \
  "$fixtures/wma2.avi"
ffmpeg "${quiet[@]}" -i "$fixtures/wma2.avi" -f s16le -acodec pcm_s16le "$fixtures/wma2.pcm"
# The thread test's other streams (with wmv2.avi and wma2.avi).
for video in wmv1:wmv1 mp42:msmpeg4v2 mp43:msmpeg4 'mp4s:mpeg4 -tag:v MP4S' 'm4s2:mpeg4 -tag:v M4S2 -bf 2'; do
  # shellcheck disable=SC2086 # the encoder's options are words
  ffmpeg "${quiet[@]}" -f lavfi -i testsrc=size=64x48:rate=25 -frames:v 12 -c:v ${video#*:} "$fixtures/threads-${video%%:*}.avi"
done
ffmpeg "${quiet[@]}" -f lavfi -i sine=frequency=330:sample_rate=22050:duration=0.5 -ac 1 -c:a wmav2 \
  "$fixtures/threads-wma2-mono.avi"

export QEL_PLUGIN_PATH
QEL_PLUGIN_PATH=$(timeout 60 winepath -w "$plugin_dll")
export QEL_DECODERS_PATH=$decoders_windows_path
export QEL_WINDOWS_FIXTURES
QEL_WINDOWS_FIXTURES=$(timeout 60 winepath -w "$fixtures")

run_wine_program "$test_exe" 600
