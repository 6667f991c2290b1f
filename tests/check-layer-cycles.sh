#!/usr/bin/env bash
# The folders of src/ include one another in one direction only (platform,
# state, shell, gfx, widgets, scores, game, screens, core, then the hosts in
# main). Fails, naming the loop, when a folder's includes lead back to it.
set -uo pipefail
cd "$(dirname "$0")/../src"
pairs=""
for dir in */; do
  dir=${dir%/}
  for used in $(grep -rhoE '^#include "[a-zA-Z]+/' "$dir" | sed -E 's/#include "([a-zA-Z]+)\//\1/' | sort -u); do
    [ "$used" != "$dir" ] && pairs+="$dir $used"$'\n'
  done
done
loops=$(printf '%s' "$pairs" | tsort 2>&1 >/dev/null)
if [ -n "$loops" ]; then
  echo "src/ folders include each other in a loop:" >&2
  printf '%s\n' "$loops" | grep -v "input contains a loop" | sed 's/^tsort: /  /' >&2
  exit 1
fi
echo "no include loops between the folders of src/"
