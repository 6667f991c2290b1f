#!/usr/bin/env bash
# The package as ./dev package makes it: two runs from scratch give the same
# bytes, lintian --pedantic has nothing to say, and the game is hardened and
# stripped as Debian's own packages are.
set -euo pipefail
cd "$(dirname "$0")/.."
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

for run in 1 2; do
  rm -rf build-package
  if ! ./dev package >"$scratch/run$run.log" 2>&1; then
    cat "$scratch/run$run.log" >&2
    exit 1
  fi
  cp build-package/zelbydog_*.deb "$scratch/run$run.deb"
done
if ! cmp "$scratch/run1.deb" "$scratch/run2.deb"; then
  echo "two ./dev package runs made different packages" >&2
  exit 1
fi

said=$(lintian --pedantic --display-info --display-experimental "$scratch/run1.deb" 2>&1 |
       grep -v '^running with root privileges' || true)
if [ -n "$said" ]; then
  echo "lintian --pedantic:" >&2
  echo "$said" >&2
  exit 1
fi

dpkg-deb -x "$scratch/run1.deb" "$scratch/tree"
game="$scratch/tree/usr/games/zelbydog"
# Each tool's output whole: grep -q would stop a pipe early.
header=$(readelf -h "$game")
dynamic=$(readelf -d "$game")
segments=$(readelf -l "$game")
symbols=$(nm -D "$game")
sections=$(readelf -S -W "$game")
problems=()
grep -q 'Type: *DYN' <<<"$header" || problems+=("not a position-independent executable")
grep -q 'BIND_NOW' <<<"$dynamic" || problems+=("no BIND_NOW")
grep -q 'GNU_RELRO' <<<"$segments" || problems+=("no RELRO")
grep -q '__stack_chk_fail' <<<"$symbols" || problems+=("no stack protector")
grep -q '_chk@' <<<"$symbols" || problems+=("no fortified calls")
for section in .comment .symtab .debug_info; do
  if grep -qF " $section " <<<"$sections"; then problems+=("a $section section"); fi
done
if [ ${#problems[@]} -gt 0 ]; then
  printf 'usr/games/zelbydog: %s\n' "${problems[@]}" >&2
  exit 1
fi
