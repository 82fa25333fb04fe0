# Helpers for the scripts that run the built game as a player's shell would. Source it after
# setting `velmira` to the executable. Job control is on so a background game is not started with
# SIGINT ignored, as a non-interactive shell would otherwise do.
set -m
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy

fail() { echo "FAIL: $*"; exit 1; }

# Starts the driven headless game on folder $1 (more flags may follow) as the coprocess GAME;
# its log goes to $1.err.
start_driven() {
  local data=$1; shift
  mkdir -p "$data"
  coproc GAME { exec "$velmira" --headless --drive --quiet --data-dir "$data" "$@" 2>"$data.err"; }
}

# Sends one command to GAME and prints its answer; fails after $2 seconds (default 10) without one.
ask() {
  local answer
  printf '%s\n' "$1" >&"${GAME[1]}"
  IFS= read -r -t "${2:-10}" answer <&"${GAME[0]}" || return 1
  printf '%s\n' "$answer"
}

# Waits for process $1 at most $2 seconds and sets STATUS to its exit status (137 when it had to
# be killed for taking too long).
wait_status() {
  local pid=$1 limit=$2
  # Its own process group (job control), so stopping it stops its sleep too.
  ( sleep "$limit"; kill -KILL "$pid" ) >/dev/null 2>&1 &
  local watchdog=$!
  STATUS=0
  wait "$pid" 2>/dev/null || STATUS=$?
  kill -- -"$watchdog" 2>/dev/null || true
  wait "$watchdog" 2>/dev/null || true
}

# Waits until file $1 exists, at most 10 s.
wait_for_file() {
  local i
  for i in $(seq 100); do [ -e "$1" ] && return 0; sleep 0.1; done
  return 1
}

# Milliseconds since the epoch.
now_ms() { echo $(( $(date +%s%N) / 1000000 )); }
