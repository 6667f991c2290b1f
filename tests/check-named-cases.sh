#!/usr/bin/env bash
# Every case of a parameterised suite prints as words: a case GoogleTest cannot
# print shows up in the test list as "N-byte object <...>".
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
list=$(cd "$build" && ctest -N)
bad=$(grep 'byte object' <<<"$list" | sed -E 's/^ *Test +#[0-9]+: //; s/  # GetParam\(\) = .*//' || true)
if [ -n "$bad" ]; then
  echo "These parameterised cases print as raw bytes; give their struct a PrintTo (or a" >&2
  echo "what/name field and 'using zdtest::operator<<;', see tests/support/caseNames.h):" >&2
  echo "$bad" >&2
  exit 1
fi
