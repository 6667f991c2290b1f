#!/usr/bin/env bash
# boardScaleOut.sh BUILD SCRATCH: one, two and four boards on one PostgreSQL
# (run under tests/board/withPostgres.sh), the same number of replays at once
# in all (REPLAYS, default the cores rounded down to a multiple of four),
# verifying 3,000- and 50,000-frame runs sent by zelbydog-board-load to every
# board at once; beside the headless runner's own rate with as many replays at
# once. SCRATCH holds the game data in data/. Prints a line per run length
# and number of boards.
set -euo pipefail
build=$1 scratch=$2
here=$(cd "$(dirname "$0")" && pwd)
. "$here/boardBenchSteps.sh"
. "$here/boardPort.sh"
cores=$(nproc)
replays=${REPLAYS:-$(( cores >= 8 ? cores / 4 * 4 : 4 ))}
pids=() ports=()
stop_boards() {
  local pid
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  pids=() ports=()
}
trap stop_boards EXIT

# start_boards N DATABASE: N boards of REPLAYS/N workers each on one database.
start_boards() {
  local n=$1 database=$2 i port
  for i in $(seq 1 "$n"); do
    "$build/zelbydog-board" --listen 127.0.0.1:0 --database "$database" --game-data "$scratch/data" \
      --headless "$build/zelbydog-headless" --quiet --runs-per-minute 0 --tickets-per-minute 0 \
      --real-time-scale 0 --ticket-seeds 31 --queue 1000000 --workers $((replays / n)) \
      >"$scratch/scale-$i.out" 2>"$scratch/scale-$i.err" &
    pids+=($!)
    await_board_port "$scratch/scale-$i.out" "$scratch/scale-$i.err"
    ports+=("$port")
  done
}

# boards N FILE GAME RUNS: verified runs per second of N boards on a fresh
# database, each sent RUNS/N of the runs at once, first send to last verdict.
boards() {
  local n=$1 database="bench_scale_$1_$RANDOM" i begin
  psql -q -c "CREATE DATABASE $database"
  start_boards "$n" "postgresql:///$database"
  # Each sender's runs recordings of their own: the same recording is the same run.
  for i in $(seq 0 $((n - 1))); do { cat "$2"; echo "# sender $i"; } >"$scratch/scale-run-$i.txt"; done
  begin=$(now)
  for i in $(seq 0 $((n - 1))); do
    "$build/zelbydog-board-load" --url "http://127.0.0.1:${ports[$i]}" --recording "$scratch/scale-run-$i.txt" --game "$3" \
      --runs $(($4 / n)) --connections $((16 / n)) >"$scratch/scale-load-$i.txt" &
  done
  if ! wait_all; then cat "$scratch"/scale-load-*.txt >&2; return 1; fi
  awk "BEGIN{printf \"%.2f\", $4 / ($(now) - $begin)}"
  stop_boards
  psql -q -c "DROP DATABASE $database WITH (FORCE)"
}
# Every background job but the boards; false when one failed.
wait_all() {
  local job failed=0
  for job in $(jobs -p); do
    [[ " ${pids[*]} " == *" $job "* ]] && continue
    wait "$job" || failed=1
  done
  return $failed
}

[ -f "$scratch/pace-3000.txt" ] || pace_runs
echo "board-bench: scale-out on $cores cores, $replays replays at once, load average" \
     "$(cut -d' ' -f1-3 /proc/loadavg) (other work on the machine lowers every figure)"
for frames in 3000 50000; do
  runs=$(( frames == 3000 ? replays * 40 : replays * 4 ))
  game=$(( frames == 3000 ? 7 : 1041 ))
  file="$scratch/pace-$frames.txt"
  : >"$scratch/alone-rates"
  for round in 1 2 3; do workers=$replays alone "$file" "$game" "$runs" >>"$scratch/alone-rates"; done
  a=$(median <"$scratch/alone-rates")
  for n in 1 2 4; do
    : >"$scratch/scale-rates"
    for round in 1 2 3; do boards "$n" "$file" "$game" "$runs" >>"$scratch/scale-rates"; echo >>"$scratch/scale-rates"; done
    b=$(median <"$scratch/scale-rates")
    # One board against the runner; N boards against N times the runner with a
    # share of the replays each, which on a machine of as many cores is the same.
    echo "board-bench: scale-out, $runs runs of $frames frames on one PostgreSQL: $n board(s) of" \
         "$((replays / n)) workers $b runs/s (rounds $(tr '\n' ' ' <"$scratch/scale-rates")), the runner" \
         "alone $replays at once $a runs/s: $(awk "BEGIN{printf \"%.0f\", 100 * $b / $a}")%"
  done
done
