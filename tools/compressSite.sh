#!/usr/bin/env bash
# compressSite.sh DIR: beside each file of DIR that compresses (the page, the
# script, the wasm, the data, ...), FILE.gz and FILE.br, which zelbydog-board
# sends to clients that take them. A copy is kept only when it is smaller,
# and carries its file's time, so that it is made again only when the file
# changes and two builds give the same bytes. Copies whose file is gone, or
# that would not be smaller, are removed.
set -euo pipefail
site=${1:?usage: compressSite.sh DIR}
[ -d "$site" ] || { echo "compressSite.sh: $site is not a folder" >&2; exit 1; }

# compress FILE EXTENSION COMMAND...: FILE.EXTENSION from COMMAND < FILE.
compress() {
  local file=$1 extension=$2; shift 2
  local copy=$file.$extension
  if [ -f "$copy" ] && [ "$(stat -c %Y "$copy")" = "$(stat -c %Y "$file")" ]; then return 0; fi
  "$@" <"$file" >"$copy.part"
  if [ "$(stat -c %s "$copy.part")" -lt "$(stat -c %s "$file")" ]; then
    touch -r "$file" "$copy.part"
    mv -f "$copy.part" "$copy"
  else
    rm -f "$copy.part" "$copy"
  fi
}

while IFS= read -r -d '' file; do
  case $file in
    *.html | *.js | *.mjs | *.css | *.wasm | *.data | *.json | *.webmanifest | *.svg | *.txt) ;;
    *) continue ;;
  esac
  # Tiny files gain nothing worth a second request header.
  [ "$(stat -c %s "$file")" -ge 512 ] || { rm -f "$file.gz" "$file.br"; continue; }
  compress "$file" gz pigz -9 -n -c
  compress "$file" br brotli -q 11 -c
done < <(find "$site" -type f ! -name '*.gz' ! -name '*.br' ! -name '*.part' -print0)

# Copies left from files that are gone.
while IFS= read -r -d '' copy; do
  [ -f "${copy%.*}" ] || rm -f "$copy"
done < <(find "$site" -type f \( -name '*.gz' -o -name '*.br' \) -print0)
