#!/usr/bin/env bash
# Runs the Windows test program under Wine in a prefix of its own:
#   run_under_wine.sh TEST_EXE PLUGIN_DLL SCRIPTED_DMO_DLL PREFIX_DIR FIXTURE_DIR
# The prefix is made afresh (32-bit, no display, no debugger), the scripted
# decoder object is registered in it under two catalogue class ids that Wine
# does not provide, streams for the real-decoder comparison are generated with
# the ffmpeg CLI where it exists, and the prefix's own wineserver is ended at
# the end (wine_prefix.sh).
set -euo pipefail

test_exe=$(realpath "$1")
plugin_dll=$(realpath "$2")
scripted_dmo_dll=$(realpath "$3")
prefix=$(realpath -m "$4")
fixtures=$(realpath -m "$5")

source "$(dirname "${BASH_SOURCE[0]}")/wine_prefix.sh"
make_wine_prefix "$prefix"

dmo_windows_path=$(timeout 60 winepath -w "$scripted_dmo_dll")
for class_id in '{7BAFB3B1-D8F4-4279-9253-27DA423108DE}' '{874131CB-4ECC-443B-8948-746B89595D20}'; do
  key="HKCR\\CLSID\\$class_id\\InprocServer32"
  wine_reg add "$key" /ve /t REG_SZ /d "$dmo_windows_path" /f
  wine_reg add "$key" /v ThreadingModel /t REG_SZ /d Both /f
done

mkdir -p "$fixtures"
if command -v ffmpeg >/dev/null; then
  quiet=(-hide_banner -loglevel error -y)
  ffmpeg "${quiet[@]}" -f lavfi -i testsrc=size=176x144:rate=25 -frames:v 25 -c:v wmv2 -b:v 400k "$fixtures/wmv2.avi"
  ffmpeg "${quiet[@]}" -i "$fixtures/wmv2.avi" -f rawvideo -pix_fmt yuv420p "$fixtures/wmv2.yuv"
  ffmpeg "${quiet[@]}" -f lavfi -i sine=frequency=440:sample_rate=44100:duration=2 -ac 2 -c:a wmav2 -b:a 128k \
    "$fixtures/wma2.avi"
  ffmpeg "${quiet[@]}" -i "$fixtures/wma2.avi" -f s16le -acodec pcm_s16le "$fixtures/wma2.pcm"
fi

export QEL_PLUGIN_PATH
QEL_PLUGIN_PATH=$(timeout 60 winepath -w "$plugin_dll")
export QEL_WINDOWS_FIXTURES
QEL_WINDOWS_FIXTURES=$(timeout 60 winepath -w "$fixtures")

echo "running $(basename "$test_exe") under $(wine --version)"
status=0
timeout 600 wine "$test_exe" || status=$?
[ "$status" -eq 124 ] && echo "the test program did not finish within 600 s" >&2
exit "$status"
