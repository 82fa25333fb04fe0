#!/usr/bin/env bash
# One game at a time on a data folder. While a game runs, a second one on its saves (driven,
# headless, in a window, playing by itself) says that Velmira is already running on them, exits
# with status 1 and changes nothing in the folder, and `--notifications` still lists; the first
# game's withdrawal of consent is what stays on disk. After `kill -KILL` of a game a new one
# starts on the folder at once: the kernel dropped the lock with the process.
set -euo pipefail
velmira=$1
source "$(dirname "$0")/cli_lib.sh"
data="$work/data"

snapshot() { (cd "$data" && find . -printf '%p %s %T@\n' | sort && find . -type f -exec sha1sum {} + | sort); }

start_driven "$data"
first=$DRIVEN_PID
run "click OnAgree"
run "wait 1.2"
before=$(snapshot)
# No display for the window's message box here: the message is on standard error either way.
for mode in "--headless --drive" "--headless --after 1" "" "--drive" "--headless --autoplay" "--headless --monkey 1"; do
  set +e
  # shellcheck disable=SC2086
  said=$(env -u DISPLAY -u WAYLAND_DISPLAY "$velmira" $mode --data-dir "$data" </dev/null 2>&1)
  status=$?
  set -e
  [ "$status" -eq 1 ] || fail "a second game (${mode:-window}) ended with status $status: $said"
  case $said in
    *"Velmira is already running on the saves in $data."*) ;;
    *) fail "a second game (${mode:-window}) said: $said" ;;
  esac
done
[ "$(snapshot)" = "$before" ] || fail "a second game changed the folder: $(diff <(echo "$before") <(snapshot))"
"$velmira" --notifications --data-dir "$data" | grep -q "scheduled" || fail "--notifications did not list"

# The first game takes consent back through the settings menu and quits.
withdraw_consent
run "wait 1.2"
ask quit >/dev/null || true
wait_status "$first" 10
[ "$STATUS" -eq 0 ] || fail "the first game ended with status $STATUS"
[ "$(saved_consent "$data")" = 0 ] || fail "after the withdrawal ADS_ENABLED on disk is $(saved_consent "$data")"

# Killed, the lock goes with the game: the next start plays at once.
start_driven "$data"
run "frames 1"
kill -KILL "$DRIVEN_PID"
wait_status "$DRIVEN_PID" 5
start_driven "$data"
stack=$(ask "stack") || fail "no game started after the kill: $(cat "$data.err")"
case $stack in *'["GDPRConsentPopup"]'*) ;; *) fail "after the kill the game shows $stack" ;; esac
ask quit >/dev/null || true
wait_status "$DRIVEN_PID" 10
echo "data lock: ok"
