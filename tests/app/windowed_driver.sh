#!/usr/bin/env bash
# The driver in a real window (under Xvfb when there is no display): the consent dialog, the
# main menu and the play button play through drawn and presented frames, a shot reads the
# window, and the game exits 0.
set -euo pipefail
velmira=$1
if [[ -z "${DISPLAY:-}" ]]; then
  command -v xvfb-run >/dev/null || { echo "no display and no xvfb-run"; exit 77; }
  exec xvfb-run -a -s "-screen 0 1280x720x24" "$0" "$@"
fi
# Under the sanitizers: what libdbus leaks when SDL opens an X11 window is not the game's.
export LSAN_OPTIONS="suppressions=$(cd "$(dirname "$0")" && pwd)/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
data=$(mktemp -d)
cache=$(mktemp -d)
trap 'rm -rf "$data" "$cache"' EXIT

out=$(printf 'click OnAgree\nwait 1.5\nclick OnPlayButtonClicked\nwait 2\nstack\nshot %s\nquit\n' "$data/shot.png" |
  SDL_AUDIODRIVER=dummy XDG_CACHE_HOME="$cache" "$velmira" --drive --quiet --data-dir "$data")
[ "$(printf '%s\n' "$out" | grep -c '"ok":true')" -eq 7 ] || { echo "not every command answered ok: $out"; exit 1; }
printf '%s\n' "$out" | grep -q '"stack":\["GDPRConsentPopup","MainMenu","SelectionScene"\]' ||
  { echo "play did not reach the measuring screen: $out"; exit 1; }
[ "$(head -c 8 "$data/shot.png" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] || { echo "shot is not a PNG"; exit 1; }

# The end of the input without `quit` leaves as a closed game does.
printf 'wait 0.2\n' | SDL_AUDIODRIVER=dummy XDG_CACHE_HOME="$cache" "$velmira" --drive --quiet --data-dir "$data" >/dev/null
echo "windowed driver: ok"
