# Helpers for the scripts that run the built game as a player's shell would. Source it after
# setting `velmira` to the executable. Job control is on so a background game is not started with
# SIGINT ignored, as a non-interactive shell would otherwise do.
set -m
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy

fail() { echo "FAIL: $*"; exit 1; }

# Starts the driven headless game on folder $1 (more flags may follow) as a coprocess; its log goes
# to $1.err. DRIVEN_PID and the two pipes stay valid after it ends (bash unsets the coprocess's own
# variables as soon as it has gone).
start_driven() {
  local data=$1; shift
  mkdir -p "$data"
  if [ -n "${DRIVEN_IN:-}" ]; then exec {DRIVEN_IN}>&- {DRIVEN_OUT}<&-; fi
  coproc GAME { exec "$velmira" --headless --drive --quiet --data-dir "$data" "$@" 2>"$data.err"; }
  DRIVEN_PID=$GAME_PID
  exec {DRIVEN_IN}>&"${GAME[1]}" {DRIVEN_OUT}<&"${GAME[0]}"
}

# Sends one command to the driven game and prints its answer; fails after $2 seconds (default 10)
# without one.
ask() {
  local answer
  # In a subshell, so a game that has gone fails the write instead of the script (SIGPIPE).
  (printf '%s\n' "$1" >&"$DRIVEN_IN") 2>/dev/null || return 1
  IFS= read -r -t "${2:-10}" answer <&"$DRIVEN_OUT" || return 1
  printf '%s\n' "$answer"
}

# Sends one command to the driven game; the script fails without an answer.
run() { ask "$1" >/dev/null || fail "no answer to '$1'"; }

# From the main menu of the driven game: on to the first screen, its settings opened, and consent
# taken back in the dialog that asks.
withdraw_consent() {
  run "click OnPlayButtonClicked"
  run "frames 1"
  run "click OnClick"
  run "wait 0.4"
  run "click OnPopupBtnClicked"
  run "click OnAgree"
}

# The ad consent saved on disk in data folder $1: 1, 0, or none.
saved_consent() { grep -o '"ADS_ENABLED": [01]' "$1/prefs.json" | grep -o '[01]$' || echo none; }

# Waits for process $1 at most $2 seconds and sets STATUS to its exit status (137 when it had to
# be killed for taking too long). It polls rather than start a watchdog subshell: a subshell
# signalled just after its fork can run this shell's EXIT trap and remove the work folder.
wait_status() {
  local pid=$1 deadline=$(( $(now_ms) + $2 * 1000 ))
  while alive "$pid"; do
    if [ "$(now_ms)" -ge "$deadline" ]; then kill -KILL "$pid" 2>/dev/null || true; break; fi
    sleep 0.02
  done
  STATUS=0
  wait "$pid" 2>/dev/null || STATUS=$?
}

# Whether process $1 still runs: a child that has ended is a zombie ("Z") until waited for.
alive() {
  case "$(cut -d' ' -f3 "/proc/$1/stat" 2>/dev/null)" in
    "" | Z | X) return 1 ;;
    *) return 0 ;;
  esac
}

# Waits until file $1 exists, at most 10 s.
wait_for_file() {
  local i
  for i in $(seq 1000); do [ -e "$1" ] && return 0; sleep 0.01; done
  return 1
}

# Milliseconds since the epoch.
now_ms() { echo $(( $(date +%s%N) / 1000000 )); }
