#!/usr/bin/env bash
# The game playing by itself, as a shell runs it: the autoplay reaches the photo again on the save
# it left (consent known, a returning player), takes a picture mid-play with --shot, and the
# monkey replays a seed to the same digest and reports a broken rule with its seed, action and
# replay line.
set -euo pipefail
velmira=$1
source "$(dirname "$0")/cli_lib.sh"

expect() { grep -q -- "$2" <<<"$1" || fail "$3: expected $2 in: $1"; }

data="$work/save"
first=$("$velmira" --headless --autoplay --seed 5 --data-dir "$data")
expect "$first" "the final photo" "first dress"
again=$("$velmira" --headless --autoplay --seed 6 --data-dir "$data")
expect "$again" "the final photo" "a dress on the save the first one left"
[ -n "$(ls "$data/Pictures/Velmira")" ] || fail "the photos stay in the data folder"

shot=$("$velmira" --headless --autoplay --seed 1 --shot "$work/mid.png" --after 60)
expect "$shot" "mid.png at 60.0 s of game time, on GamePlayPanel" "--shot"
[ "$(head -c 4 "$work/mid.png" | tail -c 3)" = PNG ] || fail "--shot wrote no PNG"

one=$("$velmira" --headless --monkey 2 --seed 4)
two=$("$velmira" --headless --monkey 2 --seed 4)
expect "$one" "every rule held" "monkey"
[ "$one" = "$two" ] || fail "the same seed played differently: $one / $two"

# A corrupt save is reported as an error line at the start: the first check catches it.
mkdir -p "$work/corrupt"
printf '{' >"$work/corrupt/prefs.json"
status=0
report=$("$velmira" --headless --monkey 1 --seed 5 --data-dir "$work/corrupt" 2>&1 >/dev/null) || status=$?
[ "$status" -eq 1 ] || fail "a broken rule exits with 1, not $status"
expect "$report" "monkey, seed 5, action 1 " "the report"
expect "$report" "rule 'no errors' broken" "the rule"
expect "$report" "replay: velmira --headless --monkey 1 --seed 5 --data-dir" "the replay line"
echo "play CLI: ok"
