#!/usr/bin/env bash
# Part of ./dev board-bench: a run's rank and the window around it at
# 1,000,000 accepted runs, on SQLite and on PostgreSQL (a server of its own):
#   GET /api/v1/runs/{id} and /api/v1/board/around/{id} for the lowest-ranked
#   run, one client (wrk -t1 -c1, p99) and 100 (wrk -t4 -c100, requests/s);
#   GET /api/v1/board beside them, as the boards are read today.
# The runs are written by SQL in one statement each, never through HTTP.
# BUILD is a Release build folder holding zelbydog-board and zelbydog-headless.
set -euo pipefail
build=$(cd "${1:?usage: boardRankBench.sh BUILD}" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
. "$here/boardPort.sh"
runs=${ZD_BENCH_RUNS:-1000000}
scratch=$(mktemp -d -t zelbydog-rank-bench.XXXXXX)
board_pid=
cleanup() {
  [ -n "$board_pid" ] && kill "$board_pid" 2>/dev/null && wait "$board_pid" 2>/dev/null
  rm -rf "$scratch"
}
trap cleanup EXIT

# start_board DATABASE: a board on a free port; sets port.
start_board() {
  "$build/zelbydog-board" --listen 127.0.0.1:0 --database "$1" --game-data "$build" \
    --headless "$build/zelbydog-headless" --quiet --workers 1 --connections-per-address 1000 \
    >"$scratch/board.out" 2>"$scratch/board.err" &
  board_pid=$!
  await_board_port "$scratch/board.out" "$scratch/board.err"
}
stop_board() { kill "$board_pid"; wait "$board_pid" || true; board_pid=; }

# The accepted runs: scores over the whole range (0 to 32,767), all verified
# in the last minutes, so the week's board holds them too.
fill_sql() {
  local micros=$(( $(date +%s) * 1000000 ))
  cat <<SQL
INSERT INTO runs (id, digest, ticket, name, recording, sent, state, rules, frames, score, level, verified)
SELECT i, 'fill' || i, 't', 'Run' || (i % 1000), 'seed 1', $micros - 600000000, 'accepted', 1, 100,
       (CAST(i AS BIGINT) * 7919) % 32768, 3, $micros - i * 500
FROM $1;
SQL
}
lowest_sql="SELECT id FROM runs WHERE state = 'accepted' ORDER BY score, verified DESC, id DESC LIMIT 1;"

# figures WHAT: the rank reads on the board at $port for run $lowest.
figures() {
  local what=$1 path
  for path in "/api/v1/runs/$lowest" "/api/v1/board/around/$lowest" "/api/v1/board?period=all&limit=20"; do
    curl -sf "http://127.0.0.1:$port$path" >/dev/null || { echo "board-bench: $path failed" >&2; exit 1; }
    wrk -t1 -c1 -d5s --latency "http://127.0.0.1:$port$path" >"$scratch/one.txt"
    wrk -t4 -c100 -d5s --latency "http://127.0.0.1:$port$path" >"$scratch/many.txt"
    echo "board-bench: $what, $runs runs: GET $path: one client p50 $(grep ' 50%' "$scratch/one.txt" | awk '{print $2}')," \
         "p99 $(grep ' 99%' "$scratch/one.txt" | awk '{print $2}'); 100 clients" \
         "$(grep 'Requests/sec' "$scratch/many.txt" | awk '{print $2}') requests/s," \
         "p99 $(grep ' 99%' "$scratch/many.txt" | awk '{print $2}')" \
         "(wrk -t1 -c1 -d5s; wrk -t4 -c100 -d5s)"
  done
}

# --- SQLite ---------------------------------------------------------------------
start_board "$scratch/board.sqlite"
began=$(date +%s.%N)
fill_sql "(WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < $runs) SELECT i FROM n) AS n" |
  sqlite3 "$scratch/board.sqlite"
echo "board-bench: SQLite: $runs accepted runs written in $(awk "BEGIN{printf \"%.1f\", $(date +%s.%N) - $began}") s (one INSERT ... SELECT, the rank counts kept by its triggers)"
lowest=$(sqlite3 "$scratch/board.sqlite" "$lowest_sql")
figures SQLite
stop_board

# --- PostgreSQL -----------------------------------------------------------------
export -f start_board stop_board fill_sql figures await_board_port
BUILD="$build" SCRATCH="$scratch" RUNS="$runs" LOWEST_SQL="$lowest_sql" "$here/../tests/board/withPostgres.sh" bash -c '
  set -euo pipefail
  build=$BUILD scratch=$SCRATCH runs=$RUNS board_pid=
  trap "[ -n \"\$board_pid\" ] && kill \"\$board_pid\" || true" EXIT
  psql -q -c "CREATE DATABASE bench"
  start_board "postgresql:///bench"
  began=$(date +%s.%N)
  # In statements of 1,000 runs: one transaction of a million would update
  # each count row a million times over within it.
  for ((from = 1; from <= runs; from += 1000)); do
    fill_sql "generate_series($from, $((from + 999 < runs ? from + 999 : runs))) AS i"
  done | psql -q -v ON_ERROR_STOP=1 bench
  psql -q -c "VACUUM ANALYZE runs" bench
  echo "board-bench: PostgreSQL: $runs accepted runs written in $(awk "BEGIN{printf \"%.1f\", $(date +%s.%N) - $began}") s (INSERT ... SELECT of 1,000 runs each, the rank counts kept by its triggers)"
  lowest=$(psql -tA -c "$LOWEST_SQL" bench)
  figures PostgreSQL
  stop_board
'
