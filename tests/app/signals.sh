#!/usr/bin/env bash
# SIGTERM, SIGINT and SIGHUP, headless (driven, and waiting out --after) and in a window: the game
# quits through its normal quit, which saves the preferences (the ad manager's quit-time
# "FirstSessionPlayed" reaches the file), and the process ends by the signal: status 128 + signal.
# A driven game whose answers nobody reads any more (SIGPIPE) quits normally, with status 0.
set -euo pipefail
velmira=$1
source "$(dirname "$0")/cli_lib.sh"

# One case; prints what went wrong and returns 1 on a failure.
check() {
  local mode=$1 name=$2 number=$3 data="$work/$1-$2" pid
  mkdir -p "$data"
  case $mode in
    driven)
      start_driven "$data"
      pid=$DRIVEN_PID
      ask "frames 1" >/dev/null || { echo "FAIL: $mode: no answer before SIG$name"; return 1; }
      ;;
    waiting)
      "$velmira" --headless --after 3600 --quiet --data-dir "$data" 2>"$data.err" &
      pid=$!
      ;;
    window)
      "$velmira" --quiet --data-dir "$data" 2>"$data.err" &
      pid=$!
      ;;
  esac
  # The first frame saves the preferences: the game is running by then. Headless without the
  # driver runs its hour flat out (under a second in an optimised build), so that case is
  # signalled at once, and one that has already finished proves nothing either way.
  wait_for_file "$data/prefs.json" || { echo "FAIL: $mode: the game did not start"; return 1; }
  [ "$mode" = waiting ] || sleep 0.2
  kill -s "$name" "$pid"
  wait_status "$pid" 20
  if [ "$mode" = waiting ] && [ "$STATUS" -eq 0 ]; then
    echo "note: $mode, SIG$name: the run ended before the signal reached it"
    return 0
  fi
  if [ "$STATUS" -ne $((128 + number)) ]; then
    echo "FAIL: $mode, SIG$name: exit status $STATUS, wanted $((128 + number)); log: $(cat "$data.err")"
    return 1
  fi
  if ! grep -q '"FirstSessionPlayed": 1' "$data/prefs.json"; then
    echo "FAIL: $mode, SIG$name: the preferences were not saved through the normal quit"
    return 1
  fi
}

failures=0
for mode in driven waiting window; do
  for signal in TERM:15 INT:2 HUP:1; do
    check "$mode" "${signal%:*}" "${signal#*:}" || failures=$((failures + 1))
  done
done
[ "$failures" -eq 0 ] || fail "$failures of 9 cases"

# A reader that goes away, as `head -n 1` does after its line: the next answer finds the pipe
# closed, which ends the game's input, and it quits as a closed game does, with status 0.
data="$work/closed-output"
mkdir -p "$data"
set +e +o pipefail
{ echo "frames 1"; sleep 0.5; echo "frames 1"; sleep 0.5; echo "frames 1"; } |
  "$velmira" --headless --drive --quiet --data-dir "$data" 2>"$data.err" | head -n 1 >/dev/null
status=${PIPESTATUS[1]}
set -e -o pipefail
[ "$status" -eq 0 ] || fail "closed output: exit status $status, wanted 0; log: $(cat "$data.err")"
grep -q '"FirstSessionPlayed": 1' "$data/prefs.json" || fail "closed output: the preferences were not saved on quitting"
echo "signals: ok"
