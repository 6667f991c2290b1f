# What the board's figures scripts share (sourced): the time, the median of
# three rounds, the runs verified at the runner's pace, and the replays
# without the board.
now() { date +%s.%N; }
median() { sort -n | sed -n 2p; }
# alone FILE GAME RUNS: runs per second of the replays without the board, each
# as the board runs it (the data read in place, a save folder of its own),
# $workers at once.
alone() {
  rm -rf "$scratch/alone" && mkdir -p "$scratch/alone"
  (cd "$scratch/alone" && seq 1 "$3" | xargs mkdir)
  local begin; begin=$(now)
  seq 1 "$3" | xargs -P "$workers" -I{} "$build/zelbydog-headless" --data "$scratch/data" \
    --save-dir "$scratch/alone/{}" --input "$1" --games "$scratch/alone/{}/games.json" --game "$2"
  awk "BEGIN{printf \"%.2f\", $3 / ($(now) - $begin)}"
}

# pace_runs: $scratch/pace-3000.txt and pace-50000.txt. Seed 31: the lost game
# of tests/replays/gameOverNameEntry.txt (frames 7 to 707, 113 points), then,
# in the longer, a second game in which the dog stands still (from frame 1041).
pace_runs() {
  local lost second
  lost=$(grep -v '^#' "$(dirname "${BASH_SOURCE[0]}")/../tests/replays/gameOverNameEntry.txt")
  second=$'1000 down Start\n1001 up Start\n1010 down Up\n1011 up Up\n1020 down Start\n1021 up Start\n1040 down Start\n1041 up Start'
  printf 'version 2\nrules 1\n%s\nframes 3000\n' "$lost" >"$scratch/pace-3000.txt"
  printf 'version 2\nrules 1\n%s\n%s\nframes 50000\n' "$lost" "$second" >"$scratch/pace-50000.txt"
}

# send_runs ARGS...: the board's load sender, zelbydog-board-load where it is
# built, bench/boardSend.py otherwise (the same command line and figures).
send_runs() {
  if [ -x "$build/zelbydog-board-load" ]; then
    "$build/zelbydog-board-load" "$@"
  else
    python3 "$(dirname "${BASH_SOURCE[0]}")/boardSend.py" "$@"
  fi
}
