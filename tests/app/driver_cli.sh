#!/usr/bin/env bash
# The driver as a player of the built binary sees it: four commands, four JSON lines, exit 0;
# a bad command answers ok:false and the driver goes on; a bad flag, or a flag given where a value
# belongs, exits 2 with a message.
set -euo pipefail
velmira=$(realpath "$1")
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

out=$(printf 'wait 1\nprefs\nlog\nquit\n' | "$velmira" --headless --drive --quiet --data-dir "$data")
[ "$(printf '%s\n' "$out" | wc -l)" -eq 4 ] || { echo "expected 4 lines, got: $out"; exit 1; }
printf '%s\n' "$out" | while IFS= read -r line; do
  case "$line" in '{'*'"ok":true'*'}') ;; *) echo "not an ok JSON line: $line"; exit 1;; esac
done

out=$(printf 'jump\nwait 0.1\nquit\n' | "$velmira" --headless --drive --quiet --data-dir "$data")
first=$(printf '%s\n' "$out" | sed -n 1p)
case "$first" in *'"ok":false'*) ;; *) echo "bad command not refused: $first"; exit 1;; esac
case "$first" in *"unknown command 'jump'"*) ;; *) echo "bad command not named: $first"; exit 1;; esac
[ "$(printf '%s\n' "$out" | wc -l)" -eq 3 ] || { echo "driver stopped after a bad command: $out"; exit 1; }

set +e
"$velmira" --no-such-flag >/dev/null 2>"$data/err"
code=$?
set -e
[ "$code" -eq 2 ] || { echo "bad flag exit code $code"; exit 1; }
grep -q "unknown flag '--no-such-flag'" "$data/err" || { echo "no message for a bad flag"; exit 1; }
# A flag where a value belongs is refused, never taken as the value (a PNG named "--headless").
# Should it run the window after all, no real display or sound device is touched.
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
for flags in "--shot --headless" "--data-dir --headless" "--seed --quiet"; do
  set +e
  (cd "$data" && "$velmira" $flags >/dev/null 2>"$data/err")
  code=$?
  set -e
  [ "$code" -eq 2 ] || { echo "'$flags': exit code $code"; exit 1; }
  grep -q "got the flag '--" "$data/err" || { echo "'$flags': no message: $(cat "$data/err")"; exit 1; }
  [ ! -e "$data/--headless" ] || { echo "'$flags' made a file named --headless"; exit 1; }
done
echo "driver CLI: ok"
