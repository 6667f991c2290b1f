#!/usr/bin/env bash
# Every entry of docs/FAITHFULNESS.md names its place in the code with a
# "Deviation [id]" comment, and every such comment names an entry.
set -uo pipefail
cd "$(dirname "$0")/.."
documented=$(grep -oE '^- \*\*\[[a-z0-9-]+\]' docs/FAITHFULNESS.md | grep -oE '\[[a-z0-9-]+\]' | tr -d '[]' | sort -u)
used=$(git grep -hoE 'Deviation \[[a-z0-9-]+\]' -- src tools | grep -oE '\[[a-z0-9-]+\]' | tr -d '[]' | sort -u)
missing=$(comm -23 <(echo "$documented") <(echo "$used"))
unknown=$(comm -13 <(echo "$documented") <(echo "$used"))
status=0
if [ -n "$missing" ]; then
  echo "docs/FAITHFULNESS.md lists these, but no code says 'Deviation [id]' for them:" >&2
  echo "$missing" | sed 's/^/  /' >&2
  status=1
fi
if [ -n "$unknown" ]; then
  echo "The code names these deviations, which docs/FAITHFULNESS.md does not list:" >&2
  echo "$unknown" | sed 's/^/  /' >&2
  status=1
fi
[ $status -eq 0 ] && echo "every deviation is listed and placed"
exit $status
