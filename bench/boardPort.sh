# Sourced by the board's bench scripts. await_board_port OUT ERR: waits for
# the board writing its log to OUT and ERR to say where it listens; sets port.
await_board_port() {
  for _ in $(seq 1 200); do
    port=$(grep -o '127\.0\.0\.1:[0-9]*' "$1" | cut -d: -f2 || true)
    [ -n "$port" ] && return 0
    sleep 0.05
  done
  cat "$2" >&2
  return 1
}
