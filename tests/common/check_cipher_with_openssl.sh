#!/usr/bin/env bash
# Encrypts texts with both variants of EncryptReport under Wine and decrypts
# the result with openssl (three-key DES-EDE, ECB) on the Linux side.
#   check_cipher_with_openssl.sh TOOL REPORT_KEY EMULATOR...
# EMULATOR is the command that runs a Windows program (wine-run and its options).
set -euo pipefail
tool=$1 key=$2
shift 2
emulator=("$@")
key_hex=$(printf %s "${key:0:24}" | od -An -tx1 | tr -d ' \n')
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

printf '{"channel":"官网","event":"install","path":"C:\\\\Program Files\\\\凯沃"}' \
  >"$work/json.txt"
printf '16 bytes exactly' >"$work/blocks.txt"
for i in $(seq 1 12); do
  printf 'line %02d of a report long enough for several Base64 lines\n' "$i"
done >"$work/long.txt"

# Percent-decoding, then Base64 (line breaks dropped).
decode() {
  python3 -c 'import base64, sys, urllib.parse
text = urllib.parse.unquote_to_bytes(sys.stdin.read())
sys.stdout.buffer.write(base64.b64decode(text.replace(b"\r\n", b""), validate=True))'
}

failures=0
for input in json blocks long; do
  for variant in installer updater; do
    body=$("${emulator[@]}" "$tool" "$variant" "Z:${work//\//\\}\\$input.txt")
    printf %s "$body" | decode >"$work/cipher"
    openssl enc -d -des-ede3 -K "$key_hex" -in "$work/cipher" -out "$work/plain"
    lines=$(printf %s "$body" | grep -o '%0D%0A' | wc -l || true)
    if ! cmp -s "$work/plain" "$work/$input.txt"; then
      echo "FAIL $input/$variant: openssl's plain text differs"; failures=$((failures + 1))
    elif [ "$variant" = installer ] && [ "$lines" -ne 0 ]; then
      echo "FAIL $input/$variant: line breaks in the one-line variant"; failures=$((failures + 1))
    elif [ "$input/$variant" = long/updater ] && [ "$lines" -lt 2 ]; then
      echo "FAIL $input/$variant: expected several Base64 lines"; failures=$((failures + 1))
    else
      echo "ok   $input/$variant ($(wc -c <"$work/cipher") cipher bytes, $lines line breaks)"
    fi
  done
done
[ "$failures" -eq 0 ]
