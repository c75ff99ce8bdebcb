#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
# SPDX-License-Identifier: LGPL-2.1-or-later
# apt_repository_test.sh REPOSITORY KEYS SUITE...
# The signed apt repository (./run package's out/dist/apt/, signed with the
# throwaway keys in KEYS that make_keys.sh made) as a user meets it, in a
# throwaway amd64 root of each SUITE with i386 added (mmdebstrap from the
# machine's Debian sources; never the machine's own system). The
# repository is added through a file: URI with the README's stanza and its
# Signed-By: keyring, then:
#   apt update and apt install qelwmsdk qel-decode qel-play: the repository's
#   version;
#   the same repository signed by another key: apt update refuses it;
#   a newer build with one byte of qelwmsdk-dev's package changed: apt
#   refuses to install it;
#   the newer build: apt upgrade takes it.
# The newer build is this one with its version raised in the packages'
# control data (Version and the exact-version dependencies, repacked by
# dpkg-deb): real packages apt installs, in a second and not a minute per
# suite, as a rebuild would take; what is tested is the repository, not the
# build.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
tools=$here/../../tools
repository=$(realpath "$1")
keys=$(realpath "$2")
shift 2
[ $# -gt 0 ] || { echo "usage: apt_repository_test.sh REPOSITORY KEYS SUITE..." >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "apt_repository_test: $*" >&2; exit 1; }
# The signing settings of the keys (paths; the secrets stay in KEYS).
source "$keys/settings.env"

mkdir -p "$work/repos"
cp -a "$repository" "$work/repos/v1"
suite_sets=()
for suite; do
  [ -d "$repository/pool/$suite" ] || fail "no suite $suite in $repository"
  mkdir -p "$work/newer/$suite"
  for deb in "$repository/pool/$suite"/*.deb; do
    version=$(dpkg-deb -f "$deb" Version)
    newer=$version+test1
    rm -rf "$work/unpacked"
    dpkg-deb -R "$deb" "$work/unpacked"
    pattern=$(sed 's/[][\.*^$+?(){}|/]/\\&/g' <<<"$version")
    sed -i -E "s/^Version: .*/Version: $newer/; s/\(= $pattern\)/(= $newer)/g" "$work/unpacked/DEBIAN/control"
    grep -q "^Version: $newer\$" "$work/unpacked/DEBIAN/control" && ! grep -qF "(= $version)" "$work/unpacked/DEBIAN/control" ||
      fail "$(basename "$deb"): its control data could not be re-versioned"
    dpkg-deb --root-owner-group -b "$work/unpacked" "$work/newer/$suite" >/dev/null
  done
  suite_sets+=("$suite=$work/newer/$suite")
done
"$tools/signing/apt-repository" "$work/repos/v2" "${suite_sets[@]}"
cmp -s "$work/repos/v1/qelwmsdk-archive-keyring.gpg" "$work/repos/v2/qelwmsdk-archive-keyring.gpg" ||
  fail "the newer build's repository has another keyring"
# Signed by another key: the same files, each Release signed again.
cp -a "$work/repos/v2" "$work/repos/other-key"
for release in "$work/repos/other-key/dists"/*/Release; do
  (export QEL_SIGNING_GPG_KEY=$(cat "$keys/other-fingerprint") GNUPGHOME=$keys/other-gnupg
   unset QEL_SIGNING_GPG_PASSPHRASE_FILE
   "$tools/signing/openpgp-sign" clear "$release" "${release%Release}InRelease"
   "$tools/signing/openpgp-sign" detach "$release" "$release.gpg")
done
gpgconf --homedir "$keys/other-gnupg" --kill all
# One byte of a package changed, its size kept.
cp -a "$work/repos/v2" "$work/repos/tampered"
for deb in "$work/repos/tampered/pool"/*/qelwmsdk-dev_*.deb; do
  offset=$(($(stat -c %s "$deb") / 2))
  byte=$(od -An -tu1 -j "$offset" -N1 "$deb" | tr -d ' ')
  printf "\\$(printf %03o $(((byte + 1) % 256)))" | dd of="$deb" bs=1 seek="$offset" conv=notrunc status=none
done

# In the root: each step's outcome, one line each, in /srv/results, and
# "end" once all ran.
cat >"$work/steps.sh" <<'SCRIPT'
set -u
suite=$1 version=$2 newer=$3
cd /srv
ok() { echo "ok: $*" >>results; }
bad() { echo "FAILED: $*" >>results; }
use() { ln -sfn "/srv/repos/$1" /srv/repo; }
# Our source only, so that each step sees nothing but the repository; a
# signature apt cannot check fails the update (else apt warns and keeps the
# lists it had).
update() {
  apt-get update --error-on=any -o Dir::Etc::SourceList=/etc/apt/sources.list.d/qelwmsdk.sources \
    -o Dir::Etc::SourceParts=- -o APT::Get::List-Cleanup=0 >update.log 2>&1
  status=$?
  cat update.log >>apt.log
  return $status
}
installed() { dpkg-query -W -f='${Version}' "$1:i386" 2>/dev/null; }
use v1
if update; then ok "apt update reads the signed repository"; else bad "apt update of the signed repository"; fi
if apt-get install -y qelwmsdk qel-decode qel-play >>apt.log 2>&1; then ok "apt install qelwmsdk qel-decode qel-play"
else bad "apt install qelwmsdk qel-decode qel-play"; fi
for package in qelwmsdk qel-decode qel-play; do
  [ "$(installed $package)" = "$version" ] && ok "$package $version installed" || bad "$package is at [$(installed $package)], not $version"
done
qel-decode --list >list.txt 2>&1 && [ -s list.txt ] && ok "the installed qel-decode lists the decoders" || bad "qel-decode --list: $(head -n 3 list.txt)"
use other-key
if update; then bad "apt update took a repository signed by another key"
elif grep -q -E 'NO_PUBKEY|Missing key' update.log; then ok "apt update refuses a repository signed by another key"
else bad "apt update failed on the other key's repository, not for its key: $(grep -E '^(E|W):' update.log | head -n 2)"; fi
[ "$(apt-cache policy qelwmsdk:i386 | sed -n 's/^ *Candidate: //p')" = "$version" ] &&
  ok "nothing of it is offered" || bad "the other key's repository offers $(apt-cache policy qelwmsdk:i386 | sed -n 's/^ *Candidate: //p')"
use tampered
update || bad "apt update of the newer build with a changed package"
if apt-get install -y qelwmsdk-dev >>apt.log 2>&1; then bad "apt installed a changed package"; else ok "apt refuses a package with one byte changed"; fi
[ -z "$(installed qelwmsdk-dev)" ] && [ "$(installed qelwmsdk)" = "$version" ] &&
  ok "nothing of the changed build installed" || bad "after the refusal: qelwmsdk-dev [$(installed qelwmsdk-dev)], qelwmsdk [$(installed qelwmsdk)]"
use v2
update || bad "apt update of the newer build"
if apt-get upgrade -y >>apt.log 2>&1; then ok "apt upgrade"; else bad "apt upgrade"; fi
for package in qelwmsdk qel-decode qel-play; do
  [ "$(installed $package)" = "$newer" ] && ok "$package upgraded to $newer" || bad "$package is at [$(installed $package)] after apt upgrade, not $newer"
done
echo end >>results
SCRIPT
# The stanza a user adds (README.md), with the repository at /srv/repo.
cat >"$work/qelwmsdk.sources" <<'STANZA'
Types: deb
URIs: file:/srv/repo
Suites: SUITE
Components: main
Architectures: i386
Signed-By: /usr/share/keyrings/qelwmsdk-archive-keyring.gpg
STANZA

failed=0
for suite; do
  version=$(dpkg-deb -f "$(ls "$repository/pool/$suite"/qelwmsdk_*.deb)" Version)
  mkdir -p "$work/$suite"
  sed "s/^Suites: SUITE$/Suites: $suite/" "$work/qelwmsdk.sources" >"$work/$suite/qelwmsdk.sources"
  "$tools/debian-build/suite-sources" "$suite" |
    mmdebstrap --quiet --variant=apt --architectures=amd64,i386 \
      --customize-hook='mkdir -p "$1/srv/repos"' \
      --customize-hook="sync-in '$work/repos' /srv/repos" \
      --customize-hook="copy-in '$work/steps.sh' /srv" \
      --customize-hook="upload '$work/$suite/qelwmsdk.sources' /etc/apt/sources.list.d/qelwmsdk.sources" \
      --customize-hook="upload '$repository/qelwmsdk-archive-keyring.gpg' /usr/share/keyrings/qelwmsdk-archive-keyring.gpg" \
      --customize-hook="chroot \"\$1\" sh /srv/steps.sh '$suite' '$version' '$version+test1'" \
      --customize-hook="download /srv/results '$work/$suite/results'" \
      --customize-hook="download /srv/apt.log '$work/$suite/apt.log'" \
      "$suite" /dev/null - || fail "the $suite root could not be set up"
  grep -v '^end$' "$work/$suite/results" | sed "s/^/$suite: /"
  if grep -q '^FAILED' "$work/$suite/results" || [ "$(tail -n 1 "$work/$suite/results")" != end ]; then
    failed=1
    echo "apt_repository_test: $suite: apt's log:" >&2
    tail -n 40 "$work/$suite/apt.log" >&2
  fi
done
[ "$failed" -eq 0 ] || fail "the repository does not behave as it must"
echo "apt_repository_test: $*: installed, other key and changed package refused, upgraded"
