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

# CPU milliseconds so far of all PID's threads, to the microsecond (the
# scheduler's own count: the clock ticks of /proc/PID/stat are 10 ms, a few
# of them over a whole run at 1x).
cpu_ms() {
  cat /proc/"$1"/task/*/sched 2>/dev/null |
    awk '/^se.sum_exec_runtime/ { ms += $3 } END { printf "%.3f", ms }'
}
# Every time any thread of PID went to sleep or was put off the CPU.
switches() {
  cat /proc/"$1"/task/*/status 2>/dev/null |
    awk '/^(voluntary|nonvoluntary)_ctxt_switches/ { n += $2 } END { print n + 0 }'
}

# measure PID: CPU milliseconds of PID and of the X server over $seconds,
# and the context switches of PID's threads.
measure() {
  local pid=$1 before xbefore wakes
  sleep 2
  before=$(cpu_ms "$pid"); xbefore=$(cpu_ms "$xvfb_pid"); wakes=$(switches "$pid")
  sleep "$seconds"
  echo "$(awk -v a="$before" -v b="$(cpu_ms "$pid")" 'BEGIN { print b - a }')" \
    "$(awk -v a="$xbefore" -v b="$(cpu_ms "$xvfb_pid")" 'BEGIN { print b - a }')" \
    "$(( $(switches "$pid") - wakes ))"
}

# Context switches a frame (a frame every 31 ms).
per_frame() { awk -v n="$1" -v s="$seconds" 'BEGIN { printf "%.2f", n / (s * 1000 / 31) }'; }

# first_frame MARK_FILE MARK COMMAND...: milliseconds from starting COMMAND
# until MARK_FILE holds a line that starts with MARK (polled without sleeping).
first_frame() {
  local file=$1 mark=$2 started pid lines line found=""
  shift 2
  rm -f "$file"
  started=${EPOCHREALTIME/./}
  "$@" >/dev/null 2>&1 &
  pid=$!
  while [ -z "$found" ] && (( ${EPOCHREALTIME/./} - started < 10000000 )); do
    [ -f "$file" ] || continue
    mapfile -t lines <"$file"
    for line in "${lines[@]}"; do [[ $line == "$mark"* ]] && found=${EPOCHREALTIME/./}; done
  done
  kill -TERM "$pid" 2>/dev/null; wait "$pid" 2>/dev/null || true
  [ -n "$found" ] && echo $(( (found - started) / 1000 )) || echo timeout
}

# median_first_frame KIND: the middle of five starts of the game (the table
# line of its recording is written as start-up ends, before the first frame)
# or of the bare surface loop (it prints its mark once its first picture is shown).
median_first_frame() {
  local kind=$1 i
  for i in 1 2 3 4 5; do
    if [ "$kind" = game ]; then
      first_frame "$scratch/first.txt" "scores " env XDG_CONFIG_HOME="$scratch/config" \
        "$build/zelbydog" --renderer software --save-dir "$scratch/save" --record "$scratch/first.txt"
    else
      first_frame "$scratch/first.txt" "first frame" sh -c \
        "exec \"\$0\" --scale 1 --seconds 5 --surface >\"\$1\" 2>/dev/null" \
        "$build/zelbydog-bare-loop" "$scratch/first.txt"
    fi
  done | sort -n | sed -n 3p
}

seconds_of() { awk -v ms="$1" 'BEGIN { printf "%.3f", ms / 1000 }'; }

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

echo "CPU seconds over ${seconds} s under Xvfb (the X server's in brackets), then wakes a frame"
echo "(context switches of all the process's threads per 31 ms frame)"
printf "%-6s %-26s %-26s %-26s %-26s\n" scale "bare GL loop" "bare surface loop" "game, --renderer gpu" "game, --renderer software"
for scale in 1 2 4; do
  row=()
  for run in "bare $scale" "bare $scale --surface" "game $scale gpu" "game $scale software"; do
    read -r own x wakes < <($run)
    row+=("$(seconds_of "$own") ($(seconds_of "$x")), $(per_frame "$wakes")/frame")
  done
  printf "%-6s %-26s %-26s %-26s %-26s\n" "${scale}x" "${row[@]}"
done
echo "start to the first frame, median of five (ms): bare surface loop $(median_first_frame bare)," \
  "game $(median_first_frame game)"
