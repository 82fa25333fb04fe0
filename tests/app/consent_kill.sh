#!/usr/bin/env bash
# A change of consent is on disk before the game goes on: agree on a fresh folder, or withdraw
# through the settings menu, then SIGKILL the game 0.5 s later. The next start follows the file:
# after agreeing it opens the main menu; after withdrawing it asks again and writes no analytics.
set -euo pipefail
velmira=$1
source "$(dirname "$0")/cli_lib.sh"
data="$work/data"

kill_half_a_second_later() {
  sleep 0.5
  kill -KILL "$DRIVEN_PID"
  wait_status "$DRIVEN_PID" 5
}
analytics_lines() { [ -f "$data/analytics.jsonl" ] && wc -l <"$data/analytics.jsonl" || echo 0; }

start_driven "$data"
run "click OnAgree"
kill_half_a_second_later
[ "$(saved_consent "$data")" = 1 ] || fail "agreed, then killed: ADS_ENABLED on disk is $(saved_consent "$data")"

start_driven "$data"
stack=$(ask "stack") || fail "no answer after agreeing"
case $stack in *'["GDPRConsentPopup","MainMenu"]'*) ;; *) fail "agreed: the next start shows $stack";; esac
withdraw_consent
kill_half_a_second_later
[ "$(saved_consent "$data")" = 0 ] || fail "withdrew, then killed: ADS_ENABLED on disk is $(saved_consent "$data")"

before=$(analytics_lines)
start_driven "$data"
stack=$(ask "stack") || fail "no answer after withdrawing"
case $stack in *'["GDPRConsentPopup"]'*) ;; *) fail "withdrew: the next start shows $stack";; esac
run "wait 2"
ask quit >/dev/null || true
wait_status "$DRIVEN_PID" 10
[ "$(analytics_lines)" -eq "$before" ] || fail "withdrew: the next start wrote $(( $(analytics_lines) - before )) analytics lines"
echo "consent kill: ok"
