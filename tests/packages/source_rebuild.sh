#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
# SPDX-License-Identifier: LGPL-2.1-or-later
# source_rebuild.sh SOURCE_DIR LIBRARIES_DIR WORK_DIR
# The release's source folder is the source of its Windows binaries: from
# SOURCE_DIR alone (out/dist/source), in a network namespace with no network,
# its FFmpeg record (build-ffmpeg.sh) unpacks the .dsc beside it and builds
# FFmpeg under WORK_DIR; the static libraries must be those of the Windows
# build (LIBRARIES_DIR, its ffmpeg/install/lib), byte for byte, and no more
# nor fewer. One FFmpeg build: about a minute on 8 cores.
set -euo pipefail
[ $# -eq 3 ] || { echo "usage: source_rebuild.sh SOURCE_DIR LIBRARIES_DIR WORK_DIR" >&2; exit 2; }
source_dir=$(realpath "$1")
libraries=$(realpath "$2")
work=$(realpath -m "$3")
fail() { echo "source_rebuild: $*" >&2; exit 1; }

[ -f "$source_dir/build-ffmpeg.sh" ] || fail "$source_dir has no build-ffmpeg.sh"
jobs=$(nproc)
[ "$jobs" -le 8 ] || jobs=8
rm -rf "$work"
mkdir -p "$work"
# No network in there: whatever the build needs must be in the folder.
no_network=(unshare --net)
[ "$(id -u)" -eq 0 ] || no_network=(unshare --map-root-user --net)
"${no_network[@]}" bash "$source_dir/build-ffmpeg.sh" "$work" "$jobs" >"$work.log" 2>&1 ||
  { tail -n 30 "$work.log" >&2; fail "FFmpeg did not build from $source_dir (log: $work.log)"; }

listing() { (cd "$1" && find . -name '*.a' | LC_ALL=C sort); }
[ "$(listing "$libraries")" = "$(listing "$work/install/lib")" ] ||
  fail "the rebuild's libraries [$(listing "$work/install/lib" | tr '\n' ' ')] are not the build's [$(listing "$libraries" | tr '\n' ' ')]"
[ -n "$(listing "$libraries")" ] || fail "no static libraries in $libraries"
for library in $(listing "$libraries"); do
  cmp "$libraries/$library" "$work/install/lib/$library" || fail "$library differs from the Windows build's"
done
echo "source_rebuild: $(listing "$libraries" | wc -l) FFmpeg libraries built again from $source_dir alone, the same bytes"
rm -rf "$work"
