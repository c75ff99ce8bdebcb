#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
# SPDX-License-Identifier: LGPL-2.1-or-later
# install_test.sh SUITE DIST QEL_DECODE [ARG...]
# The packages in DIST, built for the Debian release SUITE, as a user meets
# them, in a throwaway i386 root of that release that mmdebstrap makes from
# the machine's Debian sources (suite-sources; hooks as piuparts uses; never
# the machine's own system): installed with apt, the installed qel-decode
# tells the packages' version, which names the root's release (+deb13), and
# decodes a generated WMV2/WMA2 stream to the --md5 of a build of that
# release, QEL_DECODE (run as QEL_DECODE ARG... FILE --md5, so that a command
# may run it in a root of its own: tools/debian-build/root run ROOT QEL_DECODE);
# the installed qel-play plays it (SDL's headless drivers), every picture the
# build decodes shown in order, and its desktop entry runs it;
# a C host builds against qelwmsdk-dev through pkg-config and decodes the
# same; purging the packages leaves the root's files as they were before.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
[ $# -ge 3 ] || { echo "usage: install_test.sh SUITE DIST QEL_DECODE [ARG...]" >&2; exit 2; }
suite=$1
dist=$(realpath "$2")
shift 2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() { echo "install_test: $*" >&2; exit 1; }

mkdir "$work/in" "$work/out"
ffmpeg -nostdin -v error -f lavfi -i testsrc2=size=176x144:rate=25 -f lavfi -i "sine=frequency=440:sample_rate=22050" \
  -t 2 -c:v wmv2 -c:a wmav2 "$work/in/stream.asf"
expected=$("$@" "$work/in/stream.asf" --md5 2>/dev/null)
expected_pictures=$("$@" "$work/in/stream.asf" --framemd5 - 2>/dev/null | sed -n 's/^0, .*, //p')
[ "$(grep -c -E '^[0-9a-f]{32}  (video|audio)$' <<<"$expected")" -eq 2 ] || fail "the build's qel-decode printed: $expected"
cp "$dist"/*.deb "$here/../install/cmake_host/c_host.c" "$work/in/"
packages=$(for deb in "$dist"/*.deb; do dpkg-deb -f "$deb" Package; done | tr '\n' ' ')

# In the root, from /tmp/test: the two decodes.
cat >"$work/in/decode.sh" <<'SCRIPT'
set -eu
cd /tmp/test
qel-decode --version >version.txt
qel-decode stream.asf --md5 >qel-decode.md5 2>qel-decode.err
gcc -std=c11 -Wall -Wextra -Wpedantic -Werror c_host.c -o c_host $(pkg-config --cflags --libs qelwmsdk libavformat libavcodec libavutil)
./c_host "$(pkg-config --variable=plugin qelwmsdk)" stream.asf >c_host.md5
qel-play --version >play-version.txt
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/tmp/test/played.raw \
  qel-play stream.asf --present-log play.log >play.out 2>play.err || echo "qel-play: exit status $?" >>play.err
sed -n 's/^Exec=\([^ ]*\).*/\1/p' /usr/share/applications/qel-play.desktop >desktop-exec.txt
SCRIPT
# The root's files but the package manager's own records, logs and caches.
list_files="find \"\$1\" -xdev \\( -path \"\$1/proc\" -o -path \"\$1/sys\" -o -path \"\$1/dev\" -o -path \"\$1/run\" \
  -o -path \"\$1/tmp\" -o -path \"\$1/var/log\" -o -path \"\$1/var/cache\" -o -path \"\$1/var/lib/apt\" \
  -o -path \"\$1/var/lib/dpkg\" \\) -prune -o -printf '/%P\\n' | sort"
mmdebstrap --quiet --variant=apt --architectures=i386 --include=gcc,libc6-dev,pkgconf,libavformat-dev \
  --customize-hook="$list_files >'$work/out/before'" \
  --customize-hook="cut -d. -f1 \"\$1/etc/debian_version\" >'$work/out/release'" \
  --customize-hook='mkdir "$1/tmp/test"' --customize-hook="sync-in '$work/in' /tmp/test" \
  --customize-hook="chroot \"\$1\" sh -c 'apt-get install -y -qq /tmp/test/*.deb >/tmp/test/install.log 2>&1'" \
  --customize-hook="chroot \"\$1\" sh /tmp/test/decode.sh" \
  --customize-hook="chroot \"\$1\" sh -c 'apt-get purge -y -qq --autoremove $packages >/tmp/test/purge.log 2>&1'" \
  --customize-hook="chroot \"\$1\" sh -c 'dpkg-query -W -f=\"\\\${Package}\\n\" $packages 2>/dev/null' >'$work/out/left-packages' || true" \
  --customize-hook="find \"\$1\" -xdev -path \"\$1/tmp/test\" -prune -o -iname '*qel*' -printf '/%P\\n' >'$work/out/named'" \
  --customize-hook="$list_files >'$work/out/after'" \
  --customize-hook="sync-out /tmp/test '$work/out/test'" \
  "$suite" /dev/null - < <("$here/../../tools/debian-build/suite-sources" "$suite") ||
  fail "the root could not be set up, or a step in it failed (install, decode, build or purge)"

version=$(dpkg-deb -f "$dist"/qel-decode_*.deb Version)
[ "$version" = "${version%+deb*}+deb$(cat "$work/out/release")" ] ||
  fail "the packages' version $version does not name the root's release, Debian $(cat "$work/out/release")"
[ "$(head -n 1 "$work/out/test/version.txt")" = "qel-decode ${version%+deb*}" ] ||
  fail "the installed qel-decode --version printed '$(head -n 1 "$work/out/test/version.txt")', not version ${version%+deb*}"
got=$(cat "$work/out/test/qel-decode.md5")
[ "$got" = "$expected" ] || fail "the installed qel-decode printed"$'\n'"$got"$'\n'"instead of"$'\n'"$expected"
got=$(cat "$work/out/test/c_host.md5")
[ "$got" = "$expected" ] || fail "the C host built through pkg-config printed"$'\n'"$got"$'\n'"instead of"$'\n'"$expected"
[ "$(head -n 1 "$work/out/test/play-version.txt")" = "qel-play ${version%+deb*}" ] ||
  fail "the installed qel-play --version printed '$(head -n 1 "$work/out/test/play-version.txt")', not version ${version%+deb*}"
got=$(sed -n 's/^picture shown .* md5=//p' "$work/out/test/play.log")
[ "$got" = "$expected_pictures" ] ||
  fail "the installed qel-play did not show the build's pictures in order: $(cat "$work/out/test/play.err")"
[ "$(cat "$work/out/test/desktop-exec.txt")" = qel-play ] || fail "the desktop entry does not run qel-play"
[ ! -s "$work/out/left-packages" ] || fail "still installed after the purge: $(cat "$work/out/left-packages")"
[ ! -s "$work/out/named" ] || fail "left after the purge: $(cat "$work/out/named")"
left=$(comm -13 "$work/out/before" "$work/out/after")
[ -z "$left" ] || fail "files left after the purge:"$'\n'"$left"
gone=$(comm -23 "$work/out/before" "$work/out/after")
[ -z "$gone" ] || fail "files gone after the purge:"$'\n'"$gone"
echo "install_test: $packages$version installed in a $suite root, decoded as the build does, built a C host, purged without a trace"
