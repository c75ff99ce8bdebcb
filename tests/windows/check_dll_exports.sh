#!/usr/bin/env bash
# qelWMSDK.dll exports GetDecoderInfoArray alone, undecorated, as ordinal 1,
# and imports from system DLLs only: the compiler's runtime is linked in.
set -euo pipefail
dll=$1
objdump=$(command -v i686-w64-mingw32-objdump || command -v objdump)
headers=$("$objdump" -p "$dll")

exports=$(sed -n '/^\[Ordinal\/Name Pointer\] Table/,/^$/p' <<<"$headers" | sed -n 's/^\s*\[ *[0-9]*\] //p')
ordinals=$(sed -n '/^Export Address Table -- Ordinal Base/,/^$/p' <<<"$headers" | grep -c 'Export RVA' || true)
base=$(sed -n 's/^Export Address Table -- Ordinal Base \([0-9]*\).*/\1/p' <<<"$headers")
if [ "$exports" != "GetDecoderInfoArray" ] || [ "$ordinals" != 1 ] || [ "$base" != 1 ]; then
  echo "expected the single export GetDecoderInfoArray at ordinal 1; found names [$exports]," \
       "$ordinals ordinals from base $base" >&2
  exit 1
fi

imports=$(sed -n 's/^\s*DLL Name: //p' <<<"$headers" | tr '[:upper:]' '[:lower:]' | sort -u)
unexpected=$(grep -vxE 'kernel32\.dll|msvcrt\.dll|ole32\.dll' <<<"$imports" || true)
if [ -n "$unexpected" ]; then
  echo "imports from DLLs that are not part of Windows: $unexpected" >&2
  exit 1
fi
grep -qx ole32.dll <<<"$imports" || { echo "ole32.dll is not imported" >&2; exit 1; }
echo "export: GetDecoderInfoArray @1; imports: $(tr '\n' ' ' <<<"$imports")"
