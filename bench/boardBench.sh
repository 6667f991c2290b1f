#!/usr/bin/env bash
# ./dev board-bench: the world board's figures on this machine, against real
# boards on loopback (SQLite, then PostgreSQL on a server of its own):
#   board reads      wrk, 100 connections, GET /api/v1/board on 10,000 runs
#   verification     3,000- and 50,000-frame runs verified per second, sent by
#                    16 keep-alive connections at once (tools/boardLoad), against
#                    the same replays run by zelbydog-headless alone, as many at
#                    once as the board has workers (rounds interleaved, medians)
#   send to rank     one 10-minute run from POST /api/v1/runs to its rank
#   scale-out        1, 2 and 4 boards on one PostgreSQL verifying 3,000- and
#                    50,000-frame runs, beside the runner alone with as many
#                    replays at once (bench/boardScaleOut.sh)
#   floods           100 connections holding 4 MiB bodies, 17 addresses x 256
#                    slow heads: memory held and a fresh client's wait; 27
#                    addresses of cheap longest runs: an honest run's wait
#   ranks            a run's rank and its window at 1,000,000 runs
#                    (bench/boardRankBench.sh)
# BUILD is a Release build folder holding zelbydog-board and zelbydog-headless.
set -euo pipefail
build=$(cd "${1:?usage: boardBench.sh BUILD}" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
. "$here/boardPort.sh"
. "$here/boardBenchSteps.sh"
scratch=$(mktemp -d -t zelbydog-board-bench.XXXXXX)
board_pid=
cleanup() {
  [ -n "$board_pid" ] && kill "$board_pid" 2>/dev/null && wait "$board_pid" 2>/dev/null
  rm -rf "$scratch"
}
trap cleanup EXIT
cores=$(nproc)
ten_minutes=$((600000 / 31))

mkdir -p "$scratch/data"
cp -r "$build/Graph" "$build/Sound" "$scratch/data/"
rm -f "$scratch/data/Graph/highscore.dat"

# A 10-minute game: the first seed on which a dog that stands still after
# Start loses its energy within 3% of ten minutes.
printf '2 down Start\n3 up Start\n6 down Start\n7 up Start\n' > "$scratch/still.txt"
seed= end= score=
for s in $(seq 1 500); do
  rm -f "$scratch/data/Graph/highscore.dat"
  lost=$("$build/zelbydog-headless" --data "$scratch/data" --seed "$s" --input "$scratch/still.txt" \
           --frames $((ten_minutes * 103 / 100)) --games - |
         grep -o '"endFrame":[0-9]*,"end":"energy","level":[0-9]*,"bones":[0-9]*,"score":[0-9]*' | head -1 || true)
  [ -z "$lost" ] && continue
  e=$(echo "$lost" | sed -E 's/"endFrame":([0-9]+).*/\1/')
  if [ $((e > ten_minutes ? e - ten_minutes : ten_minutes - e)) -le $((ten_minutes * 3 / 100)) ]; then
    seed=$s end=$e score=$(echo "$lost" | sed -E 's/.*"score":([0-9]+)/\1/')
    break
  fi
done
[ -n "$seed" ] || { echo "board-bench: no seed below 500 gives a ten-minute game" >&2; exit 1; }
frames=$((end + 30))
rm -f "$scratch/data/Graph/highscore.dat"
run=$(printf 'version 2\nrules 1\nseed %s\n' "$seed"; cat "$scratch/still.txt"; printf 'frames %s\n' "$frames")
echo "$run" > "$scratch/run.txt"
us=$("$build/zelbydog-headless" --data "$scratch/data" --input "$scratch/run.txt" --timedemo |
     sed -E 's/.*, ([0-9.]+) us per frame/\1/')
echo "board-bench: $cores cores, load average $(cut -d' ' -f1-3 /proc/loadavg) (other work on the machine lowers every figure)"
echo "board-bench: the run: seed $seed, $frames frames ($(awk "BEGIN{printf \"%.1f\", $frames*31/60000}") min), score $score; headless $us us per frame"

# start_board DATABASE OPTIONS...: a board on a free port; sets port.
start_board() {
  local database=$1; shift
  "$build/zelbydog-board" --listen 127.0.0.1:0 --database "$database" --game-data "$scratch/data" \
    --headless "$build/zelbydog-headless" --quiet --runs-per-minute 0 --tickets-per-minute 0 \
    --real-time-scale 0 --ticket-seeds "${seeds:-$seed}" --queue 1000000 "$@" >"$scratch/board.out" 2>"$scratch/board.err" &
  board_pid=$!
  await_board_port "$scratch/board.out" "$scratch/board.err"
}
stop_board() { kill "$board_pid"; wait "$board_pid" || true; board_pid=; }

ticket() { curl -s -X POST "http://127.0.0.1:$port/api/v1/tickets" | sed -E 's/.*"ticket":"([0-9a-f]+)".*/\1/'; }
# send N: the run on a ticket of its own (one ticket's copies of a game are
# one run), made distinct by a comment; prints its id. The recording holds no
# quote or backslash, so only its line ends need escaping.
send() {
  local recording="$run"$'\n'"# copy $1"$'\n'
  printf '{"ticket":"%s","name":"Bench","recording":"%s"}' "$(ticket)" "${recording//$'\n'/\\n}" |
    curl -s -X POST -H 'Content-Type: application/json' --data-binary @- "http://127.0.0.1:$port/api/v1/runs" |
    sed -E 's/.*"id":([0-9]+).*/\1/'
}
status() { curl -s "http://127.0.0.1:$port/api/v1/runs/$1" | grep -o '"status":"[a-z]*"' | cut -d'"' -f4; }

reads() {
  local what=$1
  wrk -t4 -c100 -d10s --latency "http://127.0.0.1:$port/api/v1/board?period=all&limit=20" >"$scratch/wrk.txt"
  echo "board-bench: $what board reads: $(grep 'Requests/sec' "$scratch/wrk.txt" | awk '{print $2}') requests/s," \
       "p50 $(grep ' 50%' "$scratch/wrk.txt" | awk '{print $2}'), p99 $(grep ' 99%' "$scratch/wrk.txt" | awk '{print $2}')" \
       "(wrk -t4 -c100 -d10s, 10,000 runs on the board)"
}

# INSERT statements for 10,000 accepted runs, in chunks both databases take.
fixture() {
  local micros i
  micros=$(( $(date +%s) * 1000000 ))
  echo "BEGIN;"
  for i in $(seq 1 10000); do
    echo "INSERT INTO runs (id, digest, ticket, name, recording, sent, state, rules, frames, score, level, verified) VALUES ($i, 'fixture$i', 't', 'Run$i', 'seed 1', $micros, 'accepted', 1, 100, $(( (i * 7919) % 5000 )), 3, $((micros + i)));"
  done
  echo "COMMIT;"
}

# --- SQLite ---------------------------------------------------------------------
start_board "$scratch/board.sqlite"
fixture | sqlite3 "$scratch/board.sqlite"
reads SQLite
stop_board

# Verification at the runner's pace (bench/boardBenchSteps.sh: the runs, and
# the replays alone).
pace_runs
workers=$cores
# board FILE GAME RUNS: runs per second through a fresh board, first send to last verdict.
board() {
  rm -f "$scratch/pace.sqlite"*
  seeds=31 start_board "$scratch/pace.sqlite" --workers "$workers"
  "$build/zelbydog-board-load" --url "http://127.0.0.1:$port" --recording "$1" --game "$2" \
    --runs "$3" --connections 16 > "$scratch/load.txt" || { cat "$scratch/load.txt" >&2; exit 1; }
  # The board's own processor time and its replays'.
  awk -v runs="$3" -v tick="$(getconf CLK_TCK)" \
    '{ printf "%.1f\n", ($14 + $15 + $16 + $17) * 1000 / tick / runs }' "/proc/$board_pid/stat" >> "$scratch/board-cpu"
  stop_board
  sed -E 's/.*runs-per-second ([0-9.]+).*/\1/' "$scratch/load.txt"
}
for frames in 3000 50000; do
  runs=$(( frames == 3000 ? workers * 60 : workers * 6 ))
  game=$(( frames == 3000 ? 7 : 1041 ))
  : > "$scratch/board-rates"; : > "$scratch/alone-rates"; : > "$scratch/board-cpu"; : > "$scratch/alone-cpu"
  for round in 1 2 3; do
    board "$scratch/pace-$frames.txt" "$game" "$runs" >> "$scratch/board-rates"
    alone "$scratch/pace-$frames.txt" "$game" "$runs" >> "$scratch/alone-rates"
  done
  b=$(median < "$scratch/board-rates"); a=$(median < "$scratch/alone-rates")
  echo "board-bench: verification, $runs runs of $frames frames, $workers workers: the board $b runs/s" \
       "(rounds $(tr '\n' ' ' < "$scratch/board-rates")), the runner alone $workers at once $a runs/s" \
       "($(tr '\n' ' ' < "$scratch/alone-rates")): $(awk "BEGIN{printf \"%.0f\", 100 * $b / $a}")% of the runner;" \
       "processor time a run: the board with its replay $(median < "$scratch/board-cpu") ms, the replay alone" \
       "$(median < "$scratch/alone-cpu") ms"
done

start_board "$scratch/board.sqlite"
# Send to rank on an idle board, five times.
for n in 1 2 3 4 5; do
  begin=$(now)
  id=$(send "alone$n")
  while [ "$(status "$id")" = pending ]; do sleep 0.005; done
  answer=$(curl -s "http://127.0.0.1:$port/api/v1/runs/$id")
  case $answer in *'"rank"'*) ;; *) echo "board-bench: run $id was not ranked: $answer" >&2; exit 1 ;; esac
  awk "BEGIN{printf \"%.0f\n\", ($(now) - $begin) * 1000}"
done > "$scratch/rank.txt"
echo "board-bench: send to rank, one 10-minute run on an idle board: $(sort -n "$scratch/rank.txt" | sed -n 3p) ms median" \
     "($(sort -n "$scratch/rank.txt" | tr '\n' ' ')ms)"
stop_board

# --- Floods (SQLite) --------------------------------------------------------------
# What a board holds, and how long a fresh client waits meanwhile, under slow
# heads and big bodies; then an honest run's wait behind cheap long runs.
ulimit -n "$(ulimit -Hn)"
resident() { awk '/^VmRSS/ { printf "%.0f MB", $2 / 1024 }' "/proc/$board_pid/status"; }
start_board "$scratch/floods.sqlite"
echo "board-bench: floods: an idle board holds $(resident) resident"
python3 "$here/boardFlood.py" bodies "$port" 100 5 3 >"$scratch/bodies.txt" &
flood=$!
for _ in $(seq 1 200); do [ -s "$scratch/bodies.txt" ] && break; sleep 0.05; done
held=$(resident)
wait "$flood"
echo "board-bench: floods: $(cat "$scratch/bodies.txt"); the board held $held resident" \
     "(bench/boardFlood.py bodies PORT 100 5; --body-budget-mib 64)"
python3 "$here/boardFlood.py" slow "$port" 17 256 15 >"$scratch/slow.txt" &
flood=$!
sleep 12
descriptors=$(find "/proc/$board_pid/fd" -mindepth 1 | wc -l)
held=$(resident)
wait "$flood"
echo "board-bench: floods: $(cat "$scratch/slow.txt"); the board held $descriptors descriptors" \
     "and $held resident (bench/boardFlood.py slow PORT 17 256 15; --connections-per-address 32," \
     "--head-seconds 10)"
stop_board

start_board "$scratch/queue.sqlite" --workers 4
tickets=()
for _ in $(seq 1 27); do tickets+=("$(ticket)"); done
read -r taken refused < <(python3 "$here/boardFlood.py" runs "$port" "$seed" "${tickets[@]}")
t=$(ticket)
begin=$(now)
id=$(send "$t" honest)
while [ "$(status "$id")" = pending ]; do sleep 0.01; done
echo "board-bench: queue under cheap long runs: 27 addresses sent $taken runs of 464,516 frames in" \
     "126-byte bodies ($refused refused past their share); an honest 10-minute run sent after them" \
     "was decided in $(awk "BEGIN{printf \"%.0f\", ($(now) - $begin) * 1000}") ms on 4 workers" \
     "(its replay alone: $(awk "BEGIN{printf \"%.0f\", $us * $frames / 1000}") ms; behind them in the" \
     "order they came: about $(awk "BEGIN{printf \"%.0f\", $taken * $us * 464516 / 4e6}") s;" \
     "bench/boardFlood.py runs)"
stop_board

# --- PostgreSQL -----------------------------------------------------------------
export -f start_board stop_board reads fixture await_board_port
BUILD="$build" SCRATCH="$scratch" SEED="$seed" "$here/../tests/board/withPostgres.sh" bash -c '
  set -euo pipefail
  build=$BUILD scratch=$SCRATCH seed=$SEED board_pid=
  trap "[ -n \"\$board_pid\" ] && kill \"\$board_pid\" || true" EXIT
  psql -q -c "CREATE DATABASE bench"
  start_board "postgresql:///bench"
  fixture | psql -q bench
  reads PostgreSQL
  stop_board
'
# One, two and four boards on one PostgreSQL, against the runner alone.
"$here/../tests/board/withPostgres.sh" "$here/boardScaleOut.sh" "$build" "$scratch"

# --- Ranks at a million runs ----------------------------------------------------
"$here/boardRankBench.sh" "$build"
