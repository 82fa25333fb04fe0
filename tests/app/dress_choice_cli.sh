#!/usr/bin/env bash
# Choosing a dress and dressing the girl up, played by the built binary's driver on a fresh data
# folder: the grid after the five measurements, a free and a locked dress, the dress selection
# screen's next to the fabric chooser and its next to the sewing, and the dress-up screen wearing
# the dress chosen.
set -euo pipefail
velmira=$(realpath "$1")
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

cmds=("wait 1" "click OnAgree" "wait 1.2" "click OnPlayButtonClicked" "wait 1")
for _ in 1 2 3 4 5; do cmds+=("drag MeasurementTape MeterTape" "wait 5"); done
cmds+=("get SelectionScreenPanel.dressLocksShown" "log"
  "click OnButtonClicked 3" "get GameManager.dressSelectionIndex" "log"
  "click OnButtonClicked 6" "stack" "get RewardUnlocker.itemToUnlockText" "get GameManager.dressSelectionIndex"
  "click OnCancelButtonClicked" "push DressSelection" "click OnButtonClicked 2" "click OnNextButtonClicked" "stack"
  "click OnNextButtonClicked" "stack" "push DressupPanel" "get DressupPanel.dressPicture" "get GameManager.dressIndex" "quit")
mapfile -t answers < <(printf '%s\n' "${cmds[@]}" | "$velmira" --headless --drive --quiet --data-dir "$data")
[ "${#answers[@]}" -eq "${#cmds[@]}" ] || { echo "${#cmds[@]} commands, ${#answers[@]} answers"; exit 1; }

# The answer to the Nth time (default the first) that COMMAND was given holds TEXT.
expect() {
  local command=$1 text=$2 nth=${3:-1} seen=0
  for i in "${!cmds[@]}"; do
    [ "${cmds[$i]}" = "$command" ] || continue
    seen=$((seen + 1))
    [ "$seen" -eq "$nth" ] || continue
    case "${answers[$i]}" in *"$text"*) return 0;; esac
    echo "'$command' (#$nth): expected $text in ${answers[$i]}"; exit 1
  done
  echo "no '$command' #$nth"; exit 1
}
for i in "${!answers[@]}"; do
  case "${answers[$i]}" in *'"ok":true'*) ;; *) echo "'${cmds[$i]}' failed: ${answers[$i]}"; exit 1;; esac
done
expect "get SelectionScreenPanel.dressLocksShown" '"value":[false,false,false,false,false,true,true,true,true]'
expect "log" 'Cloth num 3' 2
expect "get GameManager.dressSelectionIndex" '"value":3'
expect "stack" '"SelectionScene","WatchVideoPopUp"]'
expect "get RewardUnlocker.itemToUnlockText" '"value":"Dress"'
expect "get GameManager.dressSelectionIndex" '"value":3' 2
expect "stack" '"stack":["GDPRConsentPopup","MainMenu","SelectionScene","DressSelection","FabricChooser"]' 2
expect "stack" '"DressSelection","FabricChooser","GamePlayPanel"]' 3
expect "get DressupPanel.dressPicture" '"value":"Dressup/2"'
expect "get GameManager.dressIndex" '"value":"2"'
echo "dress choice CLI: ok"
