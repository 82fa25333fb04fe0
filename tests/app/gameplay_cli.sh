#!/usr/bin/env bash
# The gameplay panel played through the built game's driver on a fresh data folder, command for
# command: the spray, the iron, four chalk lines, eight pins and four cuts, then the machine
# set-up on top of the stack. From its resting place a tool takes the first edge it touches, so
# each tool is led to its nearer edges first; the chalk step hands over 4.2 s after its last
# contact, hence the wait before the pins.
set -euo pipefail
velmira=$(realpath "$1")
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

script='click OnAgree
wait 1.2
push GamePlayPanel
drag SprayBottle ShowerBottleL hold 11
get SprayBottle.isCompleted
drag Ironing ShowerBottleL hold 11
get Ironing.isCompleted
drag ChalkLines LineRight
wait 3.5
drag ChalkLines LineBottom
wait 3.5
drag ChalkLines LineTop
wait 3.5
drag ChalkLines LineLeft
wait 3.5
get ChalkLines.linesCounter
wait 1
drag Pins#0 LineRight
drag Pins#1 LineRight
drag Pins#2 LineTop
drag Pins#3 LineLeft
drag Pins#4 LineBottom
drag Pins#5 LineTop
drag Pins#6 LineBottom
drag Pins#7 LineLeft
get GameManager.pinsCounter
get GameManager.isLeftPins
get GameManager.isTopPins
get GameManager.isRightPins
get GameManager.isBottomPins
drag Scissor LineRight
wait 4.5
drag Scissor LineTop
wait 4.5
drag Scissor LineBottom
wait 4.5
drag Scissor LineLeft
wait 4.5
stack
wait 1.5
stack
quit'

out=$(printf '%s\n' "$script" | "$velmira" --headless --drive --quiet --data-dir "$data")
lines=$(printf '%s\n' "$script" | wc -l)
[ "$(printf '%s\n' "$out" | wc -l)" -eq "$lines" ] || { echo "expected $lines answers, got: $out"; exit 1; }
failed=$(grep -v '"ok":true' <<<"$out" || true)
[ -z "$failed" ] || { echo "a command failed: $failed"; exit 1; }
answer() { printf '%s\n' "$out" | sed -n "$1p"; }
expect() {
  case "$(answer "$1")" in *"$2"*) ;; *) echo "line $1 ($(printf '%s\n' "$script" | sed -n "$1p")): expected $2, got $(answer "$1")"; exit 1;; esac
}
expect 5 '"value":true'
expect 7 '"value":true'
expect 16 '"value":4'
for n in 26 27 28 29 30; do expect "$n" '"value":0'; done
expect 39 '"stack":["GDPRConsentPopup","MainMenu","GamePlayPanel"]'
expect 41 '"stack":["GDPRConsentPopup","MainMenu","GamePlayPanel","StitchingPanel"]'
echo "gameplay CLI: ok"
