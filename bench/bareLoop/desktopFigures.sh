#!/usr/bin/env bash
# The desktop game's CPU under Xvfb, beside a bare SDL loop, at 1x, 2x and 4x:
#   bench/bareLoop/desktopFigures.sh BUILD_DIR SECONDS
# The game replays a recorded level; each process's CPU (all its threads) and
# the X server's are read from /proc over the same SECONDS, after a warm-up.
set -euo pipefail
build=$1
seconds=${2:-20}
root=$(cd "$(dirname "$0")/../.." && pwd)
scratch=$(mktemp -d)
xvfb_pid=
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$scratch"
}
trap cleanup EXIT

Xvfb -displayfd 3 -nolisten tcp -screen 0 1280x1024x24 3>"$scratch/display" 2>"$scratch/xvfb.err" &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$scratch/display" ] && break; sleep 0.1; done
export DISPLAY=":$(head -1 "$scratch/display")"
export SDL_VIDEODRIVER=x11 XDG_RUNTIME_DIR="$scratch/run" XDG_DATA_HOME="$scratch/data"
mkdir -m 700 "$scratch/run"

ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
hz=$(getconf CLK_TCK)

# measure PID: CPU seconds of PID and of the X server over $seconds.
measure() {
  local pid=$1 before xbefore
  sleep 2
  before=$(ticks "$pid"); xbefore=$(ticks "$xvfb_pid")
  sleep "$seconds"
  echo "$(( $(ticks "$pid") - before )) $(( $(ticks "$xvfb_pid") - xbefore ))"
}

seconds_of() { awk -v t="$1" -v hz="$hz" 'BEGIN { printf "%.2f", t / hz }'; }

game() {
  local scale=$1 renderer=$2 pid result
  mkdir -p "$scratch/config/zelbydog" "$scratch/save"
  echo "window-scale = $scale" >"$scratch/config/zelbydog/zelbydog.conf"
  XDG_CONFIG_HOME="$scratch/config" "$build/zelbydog" --renderer "$renderer" --save-dir "$scratch/save" \
    --replay "$root/tests/replays/levelOneToTwo.txt" >/dev/null 2>&1 &
  pid=$!
  result=$(measure "$pid")
  kill -TERM "$pid"; wait "$pid" 2>/dev/null || true
  echo "$result"
}

bare() {
  local scale=$1 mode=${2:-} pid result
  "$build/zelbydog-bare-loop" --scale "$scale" --seconds $(( seconds + 4 )) $mode >/dev/null 2>&1 &
  pid=$!
  result=$(measure "$pid")
  kill -TERM "$pid"; wait "$pid" 2>/dev/null || true
  echo "$result"
}

echo "CPU seconds over ${seconds} s under Xvfb (the X server's in brackets)"
printf "%-6s %-22s %-22s %-22s %-22s\n" scale "bare GL loop" "bare surface loop" "game, --renderer gpu" "game, --renderer software"
for scale in 1 2 4; do
  row=()
  for run in "bare $scale" "bare $scale --surface" "game $scale gpu" "game $scale software"; do
    read -r own x < <($run)
    row+=("$(seconds_of "$own") ($(seconds_of "$x"))")
  done
  printf "%-6s %-22s %-22s %-22s %-22s\n" "${scale}x" "${row[@]}"
done
