#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
# SPDX-License-Identifier: LGPL-2.1-or-later
# make_keys.sh DIR
# Throwaway keys for the signing tests, made in DIR (a private folder the
# caller removes): an OpenPGP key exported with its passphrase
# (gpg-secret.key, gpg-passphrase) and another one that apt must not trust
# (other-gnupg/, unprotected, by its fingerprint in other-fingerprint); a
# self-signed code-signing certificate with its key in PEM (cert.pem,
# key.pem, cert-passphrase) and both in PKCS#12 (cert.p12). settings.env sets
# the signing settings for the first of each (paths, no secret).
set -euo pipefail
umask 077
dir=$(realpath "$1")
mkdir -p "$dir"
chmod 700 "$dir"
passphrase() { od -An -N12 -tx1 /dev/urandom | tr -d ' \n'; }
passphrase >"$dir/gpg-passphrase"
passphrase >"$dir/cert-passphrase"

# gpg_home HOME ARGUMENT...: gpg in a private home of the keys' folder.
gpg_home() { local home=$1; shift; gpg --homedir "$home" --batch --no-tty --quiet "$@"; }
mkdir -m 700 "$dir/gnupg" "$dir/other-gnupg"
gpg_home "$dir/gnupg" --pinentry-mode loopback --passphrase-file "$dir/gpg-passphrase" \
  --quick-gen-key 'qelWMSDK test signing key <signing@test.invalid>' rsa3072 sign 2d
gpg_home "$dir/gnupg" --pinentry-mode loopback --passphrase-file "$dir/gpg-passphrase" \
  --output "$dir/gpg-secret.key" --export-secret-keys
gpg_home "$dir/other-gnupg" --passphrase '' --quick-gen-key 'Someone else <other@test.invalid>' rsa3072 sign 2d
gpg_home "$dir/other-gnupg" --with-colons --list-secret-keys | awk -F: '$1 == "fpr" { print $10; exit }' >"$dir/other-fingerprint"
for home in "$dir/gnupg" "$dir/other-gnupg"; do gpgconf --homedir "$home" --kill all; done

openssl req -x509 -newkey rsa:3072 -sha256 -days 2 -subj '/CN=qelWMSDK test code signing' \
  -addext keyUsage=critical,digitalSignature -addext extendedKeyUsage=codeSigning \
  -keyout "$dir/key.pem" -out "$dir/cert.pem" -passout "file:$dir/cert-passphrase" 2>/dev/null
openssl pkcs12 -export -inkey "$dir/key.pem" -in "$dir/cert.pem" -passin "file:$dir/cert-passphrase" \
  -passout fd:3 -out "$dir/cert.p12" 3<"$dir/cert-passphrase"

cat >"$dir/settings.env" <<SETTINGS
export QEL_SIGNING_GPG_KEY='$dir/gpg-secret.key'
export QEL_SIGNING_GPG_PASSPHRASE_FILE='$dir/gpg-passphrase'
export QEL_SIGNING_CERT='$dir/cert.pem'
export QEL_SIGNING_KEY='$dir/key.pem'
export QEL_SIGNING_PASSPHRASE_FILE='$dir/cert-passphrase'
SETTINGS
