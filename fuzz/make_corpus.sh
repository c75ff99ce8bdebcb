#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
# SPDX-License-Identifier: LGPL-2.1-or-later
# Seed corpus for the fuzz targets: small streams of every codec the ffmpeg
# command-line tool encodes, plus the shared real samples when they are there,
# cut into seeds by make_seeds (which leaves out pictures above their family's
# cap).
#   usage: fuzz/make_corpus.sh BUILD_DIR
# Writes BUILD_DIR/seeds/<target> (never committed).
set -euo pipefail
shopt -s nullglob
build=$(realpath "$1")
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
fixtures=$build/fixtures
rm -rf "$fixtures" "$build/seeds"
mkdir -p "$fixtures"

ff() { ffmpeg -nostdin -v error -y "$@"; }
for size in 64x48 33x17; do
  picture=(-f lavfi -i "testsrc2=size=$size:rate=25" -frames:v 12 -g 6)
  ff "${picture[@]}" -c:v wmv1 "$fixtures/wmv1-$size.wmv"
  ff "${picture[@]}" -c:v wmv2 "$fixtures/wmv2-$size.wmv"
  ff "${picture[@]}" -c:v msmpeg4v2 "$fixtures/msmpeg4v2-$size.avi"
  ff "${picture[@]}" -c:v msmpeg4 "$fixtures/msmpeg4v3-$size.avi"
  ff "${picture[@]}" -c:v mpeg4 -tag:v MP4S "$fixtures/mp4s-$size.avi"
  ff "${picture[@]}" -c:v mpeg4 -tag:v M4S2 -bf 2 "$fixtures/m4s2-$size.avi"
done
for codec in wmav1 wmav2; do
  ff -f lavfi -i "sine=frequency=440:sample_rate=22050:duration=0.5" -c:a $codec -ac 1 "$fixtures/$codec-22k-mono.wma"
  ff -f lavfi -i "sine=frequency=300:sample_rate=44100:duration=0.5" -c:a $codec -ac 2 "$fixtures/$codec-44k-stereo.wma"
done

inputs=("$fixtures"/*)
shared=${QEL_SHARED_DIR:-$root/../shared}/media
if [ -d "$shared" ]; then
  for file in "$shared"/*.wm? "$shared"/*.avi; do inputs+=("$file"); done
fi
"$build/make_seeds" "$build/seeds" "${inputs[@]}"
