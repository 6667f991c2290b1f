#!/usr/bin/env bash
# Every option a program's --help names (its option table) is described in
# its man page. Usage: check-man-pages.sh BUILD-FOLDER
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}

options_in() { grep -oE -- '--[a-z][a-z0-9-]*' | sort -u; }

status=0
while read -r program page; do
  [ -x "$build/$program" ] && [ -f "$page" ] || continue
  said=$("$build/$program" --help 2>/dev/null | options_in)
  described=$(sed 's/\\-/-/g' "$page" | options_in)
  missing=$(comm -23 <(printf '%s\n' "$said") <(printf '%s\n' "$described"))
  if [ -n "$missing" ]; then
    echo "$page does not describe these options of $program:" $missing >&2
    status=1
  fi
done <<'PAGES'
zelbydog packaging/zelbydog.6
zelbydog-board packaging/zelbydog-board.1
zelbydog-headless packaging/zelbydog-headless.6
PAGES
[ $status -eq 0 ] && echo "every option is in its program's man page"
exit $status
