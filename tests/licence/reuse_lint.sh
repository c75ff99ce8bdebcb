#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
# SPDX-License-Identifier: LGPL-2.1-or-later
# reuse_lint.sh SOURCE_DIR
# `reuse lint` over the files of the working tree (tracked, or new and not
# ignored), with Debian 13's reuse: Debian 12's (1.1) predates REUSE.toml. It
# runs in a throwaway Debian 13 root that mmdebstrap makes from the machine's
# sources, never on the machine's own system.
set -euo pipefail
[ $# -eq 1 ] || { echo "usage: reuse_lint.sh SOURCE_DIR" >&2; exit 2; }
source_dir=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
git -C "$source_dir" ls-files -co --exclude-standard -z | (cd "$source_dir" && tar --null -T - -cf "$work/tree.tar")
mkdir "$work/out"
status=0
mmdebstrap --quiet --variant=apt --include=reuse \
  --customize-hook='mkdir "$1/tmp/tree"' --customize-hook="tar-in '$work/tree.tar' /tmp/tree" \
  --customize-hook="chroot \"\$1\" sh -c 'cd /tmp/tree && reuse lint' >'$work/out/lint.txt' 2>&1 || touch '$work/out/failed'" \
  trixie /dev/null - < <("$source_dir/tools/debian-build/suite-sources" trixie) ||
  { echo "reuse_lint: the Debian 13 root could not be made" >&2; exit 1; }
if [ -e "$work/out/failed" ]; then
  cat "$work/out/lint.txt"
  echo "reuse_lint: the tree does not say every file's licence and copyright" >&2
  exit 1
fi
tail -n 3 "$work/out/lint.txt"
