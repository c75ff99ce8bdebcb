#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
# SPDX-License-Identifier: LGPL-2.1-or-later
# The installed package as a host developer meets it. Installs the build into
# a temporary prefix and moves it (the tree must not depend on where it was
# installed); builds the C host against the installed header, once
# through qelwmsdk.pc and once through find_package(qelwmsdk); decodes a
# generated WMV2 and WMA2 stream with each through the installed plug-in and
# with the installed qel-decode (which must find the plug-in by itself), and
# expects the MD5s of the build tree's qel-decode --md5.
#   install_test.sh BUILD_DIR BUILT_QEL_DECODE [COMPILER_FLAG...]
# (flags for the hosts, e.g. the sanitizers the plug-in was built with)
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
build=$1
built_tool=$2
shift 2
flags=("$@")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix

fail() { echo "install_test: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$work/staging" >/dev/null
mv "$work/staging" "$prefix"
for file in bin/qel-decode lib/qelwmsdk/libqelWMSDK.so lib/qelwmsdk/libqelcom.so include/qelwmsdk/host_records.h \
            lib/pkgconfig/qelwmsdk.pc lib/cmake/qelwmsdk/qelwmsdkConfig.cmake; do
  [ -f "$prefix/$file" ] || fail "$file is not installed"
done

export PKG_CONFIG_PATH=$prefix/lib/pkgconfig
export PKG_CONFIG_LIBDIR=/usr/lib/i386-linux-gnu/pkgconfig:/usr/share/pkgconfig
read -r -a package <<<"$(pkg-config --cflags --libs qelwmsdk libavformat libavcodec libavutil)"
gcc -m32 -std=c11 -Wall -Wextra -Wpedantic -Werror "${flags[@]}" "$here/cmake_host/c_host.c" -o "$work/pkg-config-host" "${package[@]}"
plugin=$(pkg-config --variable=plugin qelwmsdk)

cmake -S "$here/cmake_host" -B "$work/cmake-host" -DCMAKE_TOOLCHAIN_FILE="$here/../../cmake/linux-i386.cmake" \
  -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_C_FLAGS="-m32 ${flags[*]}" >/dev/null
cmake --build "$work/cmake-host" >/dev/null
cmake_plugin=$(cat "$work/cmake-host/plugin-path")
[ "$(realpath "$cmake_plugin")" = "$(realpath "$plugin")" ] ||
  fail "find_package names $cmake_plugin as the plug-in, qelwmsdk.pc $plugin"

ffmpeg -nostdin -v error -f lavfi -i testsrc2=size=176x144:rate=25 -f lavfi -i "sine=frequency=440:sample_rate=22050" \
  -t 2 -c:v wmv2 -c:a wmav2 "$work/stream.asf"
expected=$("$built_tool" "$work/stream.asf" --md5 2>/dev/null)
[ "$(grep -c -E '^[0-9a-f]{32}  (video|audio)$' <<<"$expected")" -eq 2 ] || fail "the build's qel-decode printed: $expected"

# From another folder, with no library path: each finds what it needs itself.
cd "$work"
unset LD_LIBRARY_PATH
expect_md5s() {  # NAME COMMAND...
  local got
  got=$("${@:2}" 2>/dev/null) || fail "$1 failed"
  [ "$got" = "$expected" ] || fail "$1 printed"$'\n'"$got"$'\n'"instead of"$'\n'"$expected"
}
expect_md5s "the C host built through qelwmsdk.pc" "$work/pkg-config-host" "$plugin" stream.asf
expect_md5s "the C host built through find_package" "$work/cmake-host/c_host" "$cmake_plugin" stream.asf
expect_md5s "the installed qel-decode" "$prefix/bin/qel-decode" stream.asf --md5
loaded=$(LD_DEBUG=files "$prefix/bin/qel-decode" --list 2>&1 >/dev/null | grep -o 'file=[^ ]*libqelWMSDK\.so' | head -n 1)
[ "$(realpath "${loaded#file=}")" = "$(realpath "$plugin")" ] ||
  fail "the installed qel-decode loads '${loaded#file=}', not the installed plug-in"
echo "installed package: both C hosts and the installed qel-decode decode as the build does"
