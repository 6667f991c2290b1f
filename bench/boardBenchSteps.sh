# What the board's figures scripts share (sourced): the time, the median of
# three rounds, and the replays without the board.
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
