# What the board's figures scripts share (sourced): the time, the median of
# three rounds, the runs verified at the runner's pace, and the replays
# without the board.
now() { date +%s.%N; }
median() { sort -n | sed -n 2p; }

# pace_runs: $scratch/pace-3000.txt and pace-50000.txt. Seed 31: the lost game
# of tests/replays/gameOverNameEntry.txt (frames 7 to 707, 113 points), then,
# in the longer, a second game in which the dog stands still (frames 1041 to
# 10849, 109 points).
pace_runs() {
  local lost second
  lost=$(grep -v '^#' "$(dirname "${BASH_SOURCE[0]}")/../tests/replays/gameOverNameEntry.txt")
  second=$'1000 down Start\n1001 up Start\n1010 down Up\n1011 up Up\n1020 down Start\n1021 up Start\n1040 down Start\n1041 up Start'
  printf 'version 2\nrules 1\n%s\nframes 3000\n' "$lost" >"$scratch/pace-3000.txt"
  printf 'version 2\nrules 1\n%s\n%s\nframes 50000\n' "$lost" "$second" >"$scratch/pace-50000.txt"
}

# alone FILE GAME RUNS: runs per second of the replays without the board, each
# as the board runs it (the data read in place, a save folder of its own),
# $workers at once; the processor time a run into $scratch/alone-cpu.
alone() {
  rm -rf "$scratch/alone" && mkdir -p "$scratch/alone"
  (cd "$scratch/alone" && seq 1 "$3" | xargs mkdir)
  local begin; begin=$(now)
  # The processor time of the replays, from the shell that waited for them.
  RUNS=$3 WORKERS=$workers HEADLESS="$build/zelbydog-headless" DATA="$scratch/data" \
  FOLDER="$scratch/alone" INPUT=$1 GAME=$2 bash -c 'seq 1 "$RUNS" | xargs -P "$WORKERS" -I{} \
    "$HEADLESS" --data "$DATA" --save-dir "$FOLDER/{}" --input "$INPUT" \
    --games "$FOLDER/{}/games.json" --game "$GAME"; cat /proc/$$/stat' > "$scratch/alone.stat"
  awk "BEGIN{printf \"%.2f\\n\", $3 / ($(now) - $begin)}"
  awk -v runs="$3" -v tick="$(getconf CLK_TCK)" '{ printf "%.1f\n", ($16 + $17) * 1000 / tick / runs }' \
    "$scratch/alone.stat" >> "$scratch/alone-cpu"
}
