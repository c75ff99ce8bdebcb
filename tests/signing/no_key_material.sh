#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
# SPDX-License-Identifier: LGPL-2.1-or-later
# no_key_material.sh KEYS FOLDER...
# After a signed ./run package with the throwaway keys in KEYS (make_keys.sh):
# no file under the FOLDERs (out/, the build folders with their logs, the
# source tree) holds their secrets in any form they were handed over in:
# either passphrase, a line of the PEM private key, pieces of it decrypted,
# of the PKCS#12 file, or of the OpenPGP key's secret part, binary or
# armoured. The public
# parts (the certificate in every signed file, the public keyring) are meant
# to be there.
set -euo pipefail
keys=$(realpath "$1")
shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

hex() { od -An -tx1 -v "$@" | tr -d ' \n'; echo; }
# Pieces of 32 bytes from the middle of the secret parts, as hex, one a line.
pieces() {  # FILE START END: three pieces from the bytes START to END
  local start=$2 end=$3 at
  for at in $(((start * 3 + end) / 4)) $(((start + end) / 2)) $(((start + end * 3) / 4 - 32)); do
    hex -j "$at" -N32 "$1"
  done
}
{
  for name in gpg-passphrase cert-passphrase; do hex <"$keys/$name"; done
  grep -v -- '-----' "$keys/key.pem" | while IFS= read -r line; do printf '%s' "$line" | hex; done
  openssl pkey -in "$keys/key.pem" -passin "file:$keys/cert-passphrase" -outform DER -out "$work/key.der"
  pieces "$work/key.der" 0 "$(stat -c %s "$work/key.der")"
  pieces "$keys/cert.p12" 0 "$(stat -c %s "$keys/cert.p12")"
  # The secret key packet past its public part (the public key packet's length).
  secret_end=$(gpg --homedir "$work" --batch --quiet --list-packets "$keys/gpg-secret.key" | sed -n '0,/^# off=0 /s/.* hlen=\([0-9]*\) plen=\([0-9]*\).*/\1 \2/p' |
               awk '{ print $1 + $2 }')
  gpg --homedir "$keys/gnupg" --batch --export >"$work/public.gpg"
  public_end=$(gpg --homedir "$work" --batch --quiet --list-packets "$work/public.gpg" | sed -n '0,/^# off=0 /s/.* hlen=\([0-9]*\) plen=\([0-9]*\).*/\1 \2/p' |
               awk '{ print $1 + $2 }')
  gpgconf --homedir "$keys/gnupg" --kill all
  pieces "$keys/gpg-secret.key" "$public_end" "$secret_end"
  # and its lines as ASCII armour writes them (48 bytes a line), within the secret part.
  base64 -w 64 "$keys/gpg-secret.key" | awk -v from="$public_end" -v to="$secret_end" \
    '(NR - 1) * 48 >= from && NR * 48 <= to' | while IFS= read -r line; do printf '%s' "$line" | hex; done
} >"$work/needles"
[ "$(wc -l <"$work/needles")" -ge 10 ] || { echo "no_key_material: the secrets could not be read from $keys" >&2; exit 1; }

found=$(find "$@" -type f -print0 | perl -0 -e '
  open(my $needles, "<", $ARGV[0]) or die "$ARGV[0]: $!\n";
  my @needles = do { local $/ = "\n"; map { chomp; pack("H*", $_) } grep { /\S/ } <$needles> };
  my $any = join("|", map { quotemeta } @needles);
  local $/ = "\0";
  while (my $file = <STDIN>) {
    chomp $file;
    open(my $in, "<:raw", $file) or next;
    my $data = do { local $/; <$in> };
    print "$file\n" if defined $data && $data =~ /$any/;
  }' "$work/needles")
if [ -n "$found" ]; then
  echo "no_key_material: the test keys' secrets are in:" >&2
  echo "$found" >&2
  exit 1
fi
echo "no_key_material: no passphrase or secret key piece in $(find "$@" -type f | wc -l) files"
