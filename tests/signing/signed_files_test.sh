#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
# SPDX-License-Identifier: LGPL-2.1-or-later
# signed_files_test.sh SIGNED UNSIGNED WINDOWS_BUILD KEYS
# What ./run package signed into SIGNED with the throwaway keys in KEYS
# (make_keys.sh), against the unsigned artefacts of the same build in
# UNSIGNED and the Windows build folder WINDOWS_BUILD they came from:
# - every program and DLL of the signed zip, the uninstaller and the setup
#   program verify against the certificate (osslsigncode verify), and each
#   with one byte changed does not;
# - each of them but the setup program, its signature removed, is the
#   unsigned build's file, byte for byte (the setup program holds the signed
#   files, so it cannot be the unsigned one: its contents are checked as
#   installed, by installer_under_wine.sh), and the zip's other files are
#   the unsigned zip's;
# - a PKCS#12 certificate with its passphrase in the environment signs too;
# - SHA256SUMS holds the signed files' sums and SHA256SUMS.asc verifies with
#   gpgv against the keyring beside the repository, and not once changed.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
signed=$(realpath "$1")
unsigned=$(realpath "$2")
build=$(realpath "$3")
keys=$(realpath "$4")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAILED: $*" >&2; failures=$((failures + 1)); }
checked=0

# verified FILE: osslsigncode verify accepts it against the test certificate.
verified() { osslsigncode verify -CAfile "$keys/cert.pem" -in "$1" >/dev/null 2>&1; }
# check_signed SIGNED_FILE UNSIGNED_FILE (UNSIGNED_FILE empty: the signature is
# not expected to give back an unsigned file).
check_signed() {
  local name
  name=$(basename "$1")
  checked=$((checked + 1))
  verified "$1" || fail "$name does not verify against the certificate"
  cp "$1" "$work/changed"
  local offset=$(($(stat -c %s "$1") / 3)) byte
  byte=$(od -An -tu1 -j "$offset" -N1 "$1" | tr -d ' ')
  printf "\\$(printf %03o $(((byte + 1) % 256)))" | dd of="$work/changed" bs=1 seek="$offset" conv=notrunc status=none
  ! verified "$work/changed" || fail "$name with one byte changed still verifies"
  [ -n "$2" ] || return 0
  rm -f "$work/stripped"
  osslsigncode remove-signature -in "$1" -out "$work/stripped" >/dev/null 2>&1 || fail "no signature to remove from $name"
  cmp -s "$work/stripped" "$2" || fail "$name, its signature removed, is not the unsigned $2"
}

zip_name=$(basename "$(ls "$unsigned"/*-win32.zip)")
setup_name=$(basename "$(ls "$unsigned"/*-setup.exe)")
mkdir "$work/signed-zip" "$work/unsigned-zip"
(cd "$work/signed-zip" && unzip -q "$signed/$zip_name")
(cd "$work/unsigned-zip" && unzip -q "$unsigned/$zip_name")
[ "$(cd "$work/signed-zip" && find . | LC_ALL=C sort)" = "$(cd "$work/unsigned-zip" && find . | LC_ALL=C sort)" ] ||
  fail "the signed zip holds other files than the unsigned one"
while IFS= read -r -d '' file; do
  relative=${file#"$work/signed-zip/"}
  if [ "$(head -c 2 "$file")" = MZ ]; then
    check_signed "$file" "$work/unsigned-zip/$relative"
  else
    cmp -s "$file" "$work/unsigned-zip/$relative" || fail "$relative differs from the unsigned zip's"
  fi
done < <(find "$work/signed-zip" -type f -print0)
check_signed "$build/platform/windows/installer/signed-uninstall.exe" "$build/platform/windows/installer/uninstall.exe"
check_signed "$signed/$setup_name" ""
cmp -s "$signed/$setup_name" "$unsigned/$setup_name" && fail "the signed setup program is the unsigned one"

# The PKCS#12 form, with its passphrase in the environment.
cp "$work/unsigned-zip"/*/qelWMSDK.dll "$work/p12.dll"
QEL_SIGNING_CERT=$keys/cert.p12 QEL_SIGNING_PASSPHRASE=$(cat "$keys/cert-passphrase") \
  QEL_SIGNING_KEY='' QEL_SIGNING_PASSPHRASE_FILE='' "$here/../../tools/signing/authenticode" "$work/p12.dll" ||
  fail "authenticode could not sign with the PKCS#12 certificate"
check_signed "$work/p12.dll" "$work/unsigned-zip/$(cd "$work/unsigned-zip" && ls)/qelWMSDK.dll"

# SHA256SUMS and its signature.
(cd "$signed" && sha256sum --quiet --check SHA256SUMS) || fail "SHA256SUMS does not match the signed files"
grep -q " $setup_name\$" "$signed/SHA256SUMS" || fail "SHA256SUMS does not name $setup_name"
keyring=$signed/apt/qelwmsdk-archive-keyring.gpg
gpgv --keyring "$keyring" "$signed/SHA256SUMS.asc" "$signed/SHA256SUMS" 2>/dev/null ||
  fail "gpgv does not accept SHA256SUMS.asc"
sed '1s/^0/x/; 1s/^[1-9a-f]/0/; 1s/^x/1/' "$signed/SHA256SUMS" >"$work/SHA256SUMS"
! gpgv --keyring "$keyring" "$signed/SHA256SUMS.asc" "$work/SHA256SUMS" 2>/dev/null ||
  fail "gpgv accepts SHA256SUMS.asc for a changed SHA256SUMS"

[ "$failures" -eq 0 ] || exit 1
echo "signed_files_test: $checked signed files verify, not once changed, and give back the unsigned ones; SHA256SUMS.asc verifies"
