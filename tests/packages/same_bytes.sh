#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
# SPDX-License-Identifier: LGPL-2.1-or-later
# same_bytes.sh DIST_A DIST_B
# Two builds of the same commit, at different times and in different folders
# (./run test makes them), give the same artefacts, byte for byte: the same
# files, each with the same SHA-256.
set -euo pipefail
a=$1 b=$2
[ -s "$a/SHA256SUMS" ] && [ -s "$b/SHA256SUMS" ] || { echo "same_bytes: no SHA256SUMS in $a or $b" >&2; exit 1; }
(cd "$a" && sha256sum --quiet --check SHA256SUMS) && (cd "$b" && sha256sum --quiet --check SHA256SUMS)
if ! differences=$(diff "$a/SHA256SUMS" "$b/SHA256SUMS"); then
  echo "same_bytes: the two builds differ:" >&2
  echo "$differences" >&2
  exit 1
fi
echo "same_bytes: $(wc -l <"$a/SHA256SUMS") artefacts, the same bytes in both builds"
