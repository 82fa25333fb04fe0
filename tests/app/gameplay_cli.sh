#!/usr/bin/env bash
# The gameplay panel's commands through the built game's command line, on a fresh data folder:
# one JSON answer a line, in order, for a push, a drag held on its target, a field read and the
# stack. How the whole panel is played (every tool, every edge, waiting for each step to show)
# is the autoplay's, app/play/Screens.cpp, which CTest runs through the same driver.
set -euo pipefail
velmira=$(realpath "$1")
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

script='click OnAgree
wait 1.2
push GamePlayPanel
drag SprayBottle ShowerBottleL hold 11
get SprayBottle.isCompleted
get Ironing.isCompleted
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
expect 3 '"stack":["GDPRConsentPopup","MainMenu","GamePlayPanel"]'
expect 5 '"value":true'
expect 6 '"value":false'
expect 7 '"stack":["GDPRConsentPopup","MainMenu","GamePlayPanel"]'
echo "gameplay CLI: ok"
