#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
# SPDX-License-Identifier: LGPL-2.1-or-later
# The plug-in exports GetDecoderInfoArray alone and takes the COM functions
# from the platform library as ordinary dynamic imports, so a host can
# interpose them.
set -euo pipefail
library=$1
exported=$(nm -D --defined-only "$library" | awk '$2 ~ /^[TDBRW]$/ {print $3}' | grep -v '^_' | sort)
if [ "$exported" != "GetDecoderInfoArray" ]; then
  echo "exports other than GetDecoderInfoArray: $exported" >&2
  exit 1
fi
for name in CoCreateInstance CoTaskMemAlloc CoTaskMemFree; do
  nm -D --undefined-only "$library" | grep -qw "$name" || { echo "$name is not a dynamic import" >&2; exit 1; }
done
if readelf -d "$library" | grep -q SYMBOLIC; then
  echo "the plug-in binds its symbols locally" >&2
  exit 1
fi
echo "exports: $exported; COM functions imported dynamically"
