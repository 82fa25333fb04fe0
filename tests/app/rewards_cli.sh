#!/usr/bin/env bash
# The rewards as a player of the built game meets them, launch after launch on a set clock: the
# first launch schedules the reminder for the first gift (never at night); 20 and 25 hours later
# the gift is granted and announced and the next reminder is due; the surprise box's reward is on disk while
# the game still runs; without the reward show, watch ends on "try later".
set -euo pipefail
velmira=$1
source "$(dirname "$0")/cli_lib.sh"

first="2026-03-02 18:00:00"
# A here-string, not a pipe: under pipefail, grep -q leaving early fails the writer.
json_has() { grep -q -- "$2" <<<"$1" || fail "$3: expected $2 in $1"; }

run=0
for later in "2026-03-03 14:00:00" "2026-03-03 19:00:00"; do
  run=$((run + 1))
  data="$work/bonus$run"
  mkdir -p "$data"
  out=$(printf 'wait 1\nclick OnAgree\nwait 1.2\nprefs\nquit\n' |
    "$velmira" --headless --drive --quiet --data-dir "$data" --clock "$first")
  json_has "$out" '"DailyBonusIndex":0' "first launch"
  list=$("$velmira" --notifications --data-dir "$data")
  json_has "$list" '^1 notification scheduled' "first launch reminders"
  json_has "$list" '2026-03-03 14:00:00 .*Congratulations: You have just unlocked Princess gown. Play Velmira daily' \
    "first launch reminder"

  out=$(printf 'wait 2.1\nstack\nget CongratzPopup.caption\nget CongratzPopup.picture\nprefs\nwait 6.5\npush DailyBonusPopup\nget DailyBonusPopup.ticked\nquit\n' |
    "$velmira" --headless --drive --quiet --data-dir "$data" --clock "$later")
  stack=$(printf '%s\n' "$out" | sed -n 2p)
  json_has "$stack" '"MainMenu","Congratulations"\]' "$later: stack"
  json_has "$out" '"value":"Princess gown"' "$later: caption"
  json_has "$out" '"value":"Congratz/Dresses/8"' "$later: picture"
  json_has "$out" '"8_Dress9":"False"' "$later: dress 8"
  json_has "$out" '"DailyBonusIndex":1' "$later: index"
  json_has "$out" '"value":\[true,false,false,false,false\]' "$later: ticks"
  list=$("$velmira" --notifications --data-dir "$data")
  json_has "$list" '^2 notifications scheduled' "$later: reminders"
  due=$(date -d "$later 20 hours" '+%Y-%m-%d %H:%M:%S')
  json_has "$list" "$due .*You have just unlocked Moon tiara Play Velmira daily" "$later: next reminder"
done

# A first launch at 06:00: the first gift is due at 02:00 the night after, and its reminder waits
# for the morning.
data="$work/early"
mkdir -p "$data"
printf 'wait 1\nclick OnAgree\nwait 1.2\nquit\n' |
  "$velmira" --headless --drive --quiet --data-dir "$data" --clock "2026-03-02 06:00:00" >/dev/null
list=$("$velmira" --notifications --data-dir "$data")
json_has "$list" '2026-03-03 10:00:00 .*You have just unlocked Princess gown' "reminder after a launch at 06:00"
if grep -q '02:00:00' <<<"$list"; then fail "a reminder at night: $list"; fi

# The gift wheel: with no gift due it stands still on the next gift and says when it comes; 21
# hours after the first launch the gift granted gets one spin, which stops on it, with the grant
# on disk by then, and no second spin.
data="$work/wheel"
mkdir -p "$data"
printf 'wait 1\nclick OnAgree\nwait 1.2\nquit\n' |
  "$velmira" --headless --drive --quiet --data-dir "$data" --clock "2026-03-02 18:00:00" >/dev/null
expect_answer() {  # command, expected text, what
  local answer
  answer=$(ask "$1" 30) || fail "$3: no answer to $1"
  json_has "$answer" "$2" "$3"
}
start_driven "$data" --clock "2026-03-02 20:00:00"
for cmd in "wait 3" "click OnDailybonusClicked" "wait 1"; do expect_answer "$cmd" '"ok":true' "$cmd"; done
expect_answer "get DailyBonusPopup.spinOffered" '"value":false' "none due: no spin offered"
expect_answer "get DailyBonusPopup.when" '"value":"in 18 hours"' "none due: when, on the overview"
for cmd in "click OnWheelButtonClicked" "wait 1"; do expect_answer "$cmd" '"ok":true' "$cmd"; done
expect_answer "get CongratulationPopUp.spinning" '"value":false' "none due: the wheel stands still"
expect_answer "get CongratulationPopUp.shown" '"gift":"Princess gown".*"when":"in 18 hours"' "none due: the next gift"
ask quit >/dev/null
wait_status "$DRIVEN_PID" 10

start_driven "$data" --clock "2026-03-03 15:00:00"
for cmd in "wait 8.5" "click OnDailybonusClicked" "wait 1"; do expect_answer "$cmd" '"ok":true' "$cmd"; done
expect_answer "get DailyBonusPopup.spinOffered" '"value":true' "due: a spin offered"
for cmd in "click OnWheelButtonClicked" "wait 0.2"; do expect_answer "$cmd" '"ok":true' "$cmd"; done
expect_answer "get CongratulationPopUp.spinning" '"value":true' "due: the wheel spins"
expect_answer "wait 3.5" '"ok":true' "the spin"
json_has "$(cat "$data/prefs.json")" '"8_Dress9": *"False"' "prefs.json when the wheel stops"
expect_answer "get CongratulationPopUp.restingSector" '"value":0' "due: resting on the gown"
expect_answer "get CongratulationPopUp.shown" '"gift":"Princess gown".*"label":"It'"'"'s yours!".*"picture":"Congratz/Dresses/8"' \
  "due: the gift shown"
for cmd in "click CongratulationCrossButtonClicked" "wait 1.2"; do expect_answer "$cmd" '"ok":true' "$cmd"; done
expect_answer "get DailyBonusPopup.spinOffered" '"value":false' "after the spin: none offered"
for cmd in "click OnWheelButtonClicked" "wait 1"; do expect_answer "$cmd" '"ok":true' "$cmd"; done
expect_answer "get CongratulationPopUp.spinning" '"value":false' "no second spin"
expect_answer "get CongratulationPopUp.shown" '"gift":"Moon tiara".*"when":"in 20 hours"' "after the spin: the next gift"
ask quit >/dev/null
wait_status "$DRIVEN_PID" 10

# The surprise box in a later session (it shows after 30 s), a completed show: the unlock and
# the box's place are on disk at once.
data="$work/bonus1"
start_driven "$data" --clock "2026-03-03 15:00:00"
for cmd in "push SelectionScene" "wait 30.5" "click OnSurprizeBoxClicked" "wait 0.5" \
  "click OnWatchVideoButtonClicked" "wait 8.5"; do
  answer=$(ask "$cmd" 30) || fail "no answer to $cmd"
  json_has "$answer" '"ok":true' "$cmd"
done
saved=$(cat "$data/prefs.json")
json_has "$saved" '"5_Dress6": *"False"' "prefs.json after the show"
json_has "$saved" '"SBOX_ITEMS": *1' "prefs.json after the show"
json_has "$(ask stack)" '"Congratulations"\]' "stack after the show"
ask quit >/dev/null
wait_status "$DRIVEN_PID" 10

# Without the show: watch ends on the try-later pop-up, and OK closes it.
start_driven "$data" --clock "2026-03-03 16:00:00" --no-reward-show
for cmd in "push SelectionScene" "wait 30.5" "click OnSurprizeBoxClicked" "wait 0.5" \
  "click OnWatchVideoButtonClicked" "wait 0.2"; do
  answer=$(ask "$cmd" 30) || fail "no answer to $cmd"
done
json_has "$(ask stack)" '"SelectionScene","TryLaterVideoPopup"\]' "stack without the show"
json_has "$(ask 'click OnOKButtonClicked')" '"ok":true' "OK"
ask "wait 0.2" >/dev/null
json_has "$(ask stack)" '"SelectionScene"\]' "stack after OK"
json_has "$(ask prefs)" '"6_Dress7":"True"' "nothing unlocked without the show"
ask quit >/dev/null
wait_status "$DRIVEN_PID" 10
echo "rewards CLI: ok"
