#!/usr/bin/env bash
# SDL, Emscripten and POSIX service headers belong to the platform backends
# only (src/platform/common among them: the file code the POSIX backends
# share), and to the board service, which runs on POSIX servers alone.
set -euo pipefail
cd "$(dirname "$0")/.."
bad=$(grep -rnE '#include *[<"](SDL|emscripten|unistd\.h|fcntl\.h|sys/|dirent\.h|pthread\.h)' src \
        --include='*.cpp' --include='*.h' | grep -vE '^src/(platform/(sdl|headless|web|common)|board)/' || true)
if [ -n "$bad" ]; then
  echo "These include platform headers outside src/platform/<backend>/:" >&2
  echo "$bad" >&2
  exit 1
fi
