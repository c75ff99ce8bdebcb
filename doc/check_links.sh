#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
# SPDX-License-Identifier: LGPL-2.1-or-later
# Checks every relative link of README.md and doc/*.md: the file or folder
# must exist in the tree, and a #fragment must name a heading of the page it
# points to (headings turned into anchors as the usual Markdown renderers do).
# Usage: doc/check_links.sh [SOURCE_DIR]   (default: the checkout this is in)
set -euo pipefail
root=${1:-$(dirname "${BASH_SOURCE[0]}")/..}
cd "$root"

# anchors FILE: one anchor a line, for every heading of FILE outside code blocks.
anchors() {
  awk '/^```/ { code = !code; next } !code && /^#+ / { sub(/^#+ +/, ""); print }' "$1" |
    tr '[:upper:]' '[:lower:]' | sed -e 's/[^a-z0-9 _-]//g' -e 's/ /-/g'
}

failures=0
fail() { printf '%s: %s\n' "$1" "$2" >&2; failures=$((failures + 1)); }

for page in README.md doc/*.md; do
  dir=$(dirname "$page")
  # Links outside code blocks and code spans: [text](target) and ![alt](target).
  targets=$(awk '/^```/ { code = !code; next } !code' "$page" | sed -e 's/`[^`]*`//g' |
    grep -o '\]([^)]*)' | sed -e 's/^](//' -e 's/)$//' || true)
  for target in $targets; do
    case $target in
      http://* | https://* | mailto:*) continue ;;
    esac
    path=${target%%#*}
    fragment=
    [[ $target == *'#'* ]] && fragment=${target#*#}
    if [ -z "$path" ]; then
      file=$page
    else
      file=$dir/$path
      if [ ! -e "$file" ]; then
        fail "$page" "no such file: $target"
        continue
      fi
    fi
    if [ -n "$fragment" ]; then
      if [[ $file != *.md ]] || ! anchors "$file" | grep -qxF -- "$fragment"; then
        fail "$page" "no such heading: $target"
      fi
    fi
  done
done

if [ "$failures" -gt 0 ]; then
  echo "$failures broken link(s)" >&2
  exit 1
fi
