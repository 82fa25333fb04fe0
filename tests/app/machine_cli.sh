#!/usr/bin/env bash
# The sewing machine set up through the driver of the built game on a fresh data folder, as a
# tester would: consent, the set-up screen pushed, the cloth and the thread refused before the
# machine stands, then machine, cloth and thread in turn lead to the stitching screen, whose
# start is in the log and both screens in the analytics file.
set -euo pipefail
velmira=$(realpath "$1")
source "$(dirname "$0")/cli_lib.sh"
data="$work/data"
mkdir -p "$data"

out=$(printf '%s\n' 'wait 1' 'click OnAgree' 'wait 1.2' 'push StitchingPanel' 'wait 1.2' \
  'drag MachineCloth Machine' 'drag MachineThread Machine' \
  'drag StitchMachine Machine' 'wait 1.5' 'drag MachineCloth Machine' 'wait 1.5' 'drag MachineThread Machine' \
  'wait 2' 'stack' 'log' 'quit' | "$velmira" --headless --drive --quiet --data-dir "$data")
line() { printf '%s\n' "$out" | sed -n "$1p"; }

for n in 6 7; do
  case "$(line $n)" in *'not touchable'*'"ok":false'*) ;; *) fail "piece taken before the machine: $(line $n)";; esac
done
for n in 8 10 12; do
  case "$(line $n)" in *'"ok":true'*) ;; *) fail "drag $n: $(line $n)";; esac
done
case "$(line 14)" in *'"StitchingPanel","ClothStitchingPanel"]'*) ;; *) fail "stack: $(line 14)";; esac
case "$(line 15)" in *'"Cloth num 0"'*) ;; *) fail "no \"Cloth num 0\" in the log";; esac
for screen in "Sewing Machine SetUp Screen" "Cloth Stiching Screen"; do
  grep -q "\"screenName\":\"$screen\"" "$data/analytics.jsonl" || fail "no screen view \"$screen\""
done
echo "machine set-up through the driver: ok"
