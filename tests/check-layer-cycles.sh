#!/usr/bin/env bash
# The folders of src/ include one another in one direction only (platform,
# state, shell, gfx, widgets, scores, game, screens, core, then the hosts in
# main). Fails, naming the loop, when a folder's includes lead back to it.
set -euo pipefail
cd "$(dirname "$0")/../src"
pairs=$(for dir in */; do
  dir=${dir%/}
  grep -rhoE '^#include "[a-zA-Z]+/' "$dir" 2>/dev/null | sed -E 's/#include "([a-zA-Z]+)\//\1/' |
    sort -u | while read -r used; do
      [ "$used" != "$dir" ] && echo "$dir $used"
    done
done)
if printf '%s\n' "$pairs" | tsort 2>&1 >/dev/null | grep -q "loop"; then
  echo "src/ folders include each other in a loop:" >&2
  printf '%s\n' "$pairs" | tsort 2>&1 >/dev/null | grep -v "input contains a loop" | sed 's/^tsort: /  /' >&2
  exit 1
fi
echo "no include loops between the folders of src/"
