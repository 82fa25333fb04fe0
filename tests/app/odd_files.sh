#!/usr/bin/env bash
# A FIFO in the place of a file the game keeps never hangs it: the game answers its first driver
# command within 2 s, names the file in its log, and goes on; `--notifications` answers too.
set -euo pipefail
velmira=$1
source "$(dirname "$0")/cli_lib.sh"

consent='{"format":1,"values":{"ADS_ENABLED":1}}'
failures=0
for name in prefs.json prefs.json.bak notifications.json analytics.jsonl; do
  data="$work/$name"
  mkdir -p "$data"
  # With consent stored, analytics writes its session start on the first frame.
  [ "$name" = analytics.jsonl ] && printf '%s\n' "$consent" >"$data/prefs.json"
  mkfifo "$data/$name"
  start=$(now_ms)
  start_driven "$data"
  pid=$DRIVEN_PID
  if ! answer=$(ask stack 5); then
    echo "FAIL: $name: no answer within 5 s"
    failures=$((failures + 1))
    kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    continue
  fi
  took=$(( $(now_ms) - start ))
  ask quit >/dev/null || true
  wait_status "$pid" 10
  echo "$name: first answer after $took ms"
  if [ "$took" -gt 2000 ]; then echo "FAIL: $name: first answer after $took ms"; failures=$((failures + 1)); fi
  if [ "$STATUS" -ne 0 ]; then echo "FAIL: $name: exit status $STATUS"; failures=$((failures + 1)); fi
  if ! grep -q "$name" "$data.err"; then echo "FAIL: $name: not named in the log"; failures=$((failures + 1)); fi
done

data="$work/list"
mkdir -p "$data"
mkfifo "$data/notifications.json"
"$velmira" --notifications --data-dir "$data" >"$data.out" 2>&1 &
pid=$!
wait_status "$pid" 2
if [ "$STATUS" -ne 0 ] || ! grep -q "notifications.json" "$data.out"; then
  echo "FAIL: --notifications on a FIFO: status $STATUS, said: $(cat "$data.out")"
  failures=$((failures + 1))
fi

[ "$failures" -eq 0 ] || fail "$failures failures"
echo "odd files: ok"
