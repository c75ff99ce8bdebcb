#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
# SPDX-License-Identifier: LGPL-2.1-or-later
# check_dll_exports.sh DLL EXPORTS IMPORTS
# The DLL exports exactly EXPORTS (comma-separated names, undecorated; NAME@N
# at ordinal N) and imports from the system DLLs of IMPORTS only
# (comma-separated, the first always): the compiler's runtime and FFmpeg are
# linked in.
set -euo pipefail
dll=$1
IFS=, read -ra wanted_exports <<<"$2"
IFS=, read -ra allowed_imports <<<"$3"
objdump=$(command -v i686-w64-mingw32-objdump || command -v objdump)
headers=$("$objdump" -p "$dll")
name=$(basename "$dll")

# "[index] name" pairs; an export's ordinal is the table's base plus its index.
base=$(sed -n 's/^Export Address Table -- Ordinal Base \([0-9]*\).*/\1/p' <<<"$headers")
exports=$(sed -n '/^\[Ordinal\/Name Pointer\] Table/,/^$/p' <<<"$headers" |
  sed -n 's/^\s*\[ *\([0-9]*\)\] \(.*\)$/\1 \2/p')
ordinals=$(sed -n '/^Export Address Table -- Ordinal Base/,/^$/p' <<<"$headers" | grep -c 'Export RVA' || true)
names=$(cut -d' ' -f2 <<<"$exports" | sort)
expected_names=$(printf '%s\n' "${wanted_exports[@]%@*}" | sort)
if [ "$names" != "$expected_names" ] || [ "$ordinals" != "${#wanted_exports[@]}" ]; then
  echo "$name: expected the exports [$(tr '\n' ' ' <<<"$expected_names")]; found names" \
       "[$(tr '\n' ' ' <<<"$names")] and $ordinals ordinals" >&2
  exit 1
fi
for export in "${wanted_exports[@]}"; do
  [[ $export == *@* ]] || continue
  index=$(awk -v n="${export%@*}" '$2 == n { print $1 }' <<<"$exports")
  if [ $((base + index)) != "${export#*@}" ]; then
    echo "$name: ${export%@*} is at ordinal $((base + index)), not ${export#*@}" >&2
    exit 1
  fi
done

imports=$(sed -n 's/^\s*DLL Name: //p' <<<"$headers" | tr '[:upper:]' '[:lower:]' | sort -u)
unexpected=$(grep -vxF "$(printf '%s\n' "${allowed_imports[@]}")" <<<"$imports" || true)
if [ -n "$unexpected" ]; then
  echo "$name imports from DLLs that it may not: $unexpected" >&2
  exit 1
fi
grep -qxF "${allowed_imports[0]}" <<<"$imports" || { echo "$name does not import ${allowed_imports[0]}" >&2; exit 1; }
echo "$name exports: ${wanted_exports[*]}; imports: $(tr '\n' ' ' <<<"$imports")"
