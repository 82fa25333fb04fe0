#!/usr/bin/env bash
# Peak memory of a play-through in the game's window, as a timed command: consent, the main
# menu, the play button and the five measurements, played by `velmira --drive` at play speed.
# Reports the peak resident set (VmHWM, as /usr/bin/time's maximum resident size) and the wall
# time. Needs a display; without one it re-runs itself under xvfb-run.
#
#   bench/playthrough.sh [BUILD_DIR] [WIDTHxHEIGHT] [LIMIT_MB]   defaults: build/release 1920x1080 60
#
# The raster disk cache is a fresh folder (a first play-through) unless XDG_CACHE_HOME is set.
set -euo pipefail

BUILD_DIR=${1:-build/release}
SIZE=${2:-1920x1080}
LIMIT_MB=${3:-60}
ROOT=$(cd "$(dirname "$0")/.." && pwd)
cd "$ROOT"

if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
    exec xvfb-run -a -s "-screen 0 ${SIZE}x24" "$0" "$@"
fi

GAME="$BUILD_DIR/app/velmira"
[[ -x "$GAME" ]] || { echo "missing $GAME: cmake --build $BUILD_DIR --target velmira" >&2; exit 2; }

data=$(mktemp -d)
cache=""
if [[ -z "${XDG_CACHE_HOME:-}" ]]; then
    cache=$(mktemp -d)
    export XDG_CACHE_HOME=$cache
fi
trap 'rm -rf "$data" ${cache:+"$cache"}' EXIT

script='wait 1
click OnAgree
wait 2
click OnPlayButtonClicked
wait 2
'
for _ in 1 2 3 4 5; do script+='drag MeasurementTape MeterTape
wait 4.6
'; done
script+='get MeasurementTape.counter
quit
'

start=$(date +%s%N)
out=$( { printf '%s' "$script" | SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} /usr/bin/time -f "rss-kb %M" \
    "$GAME" --drive --quiet --size "$SIZE" --data-dir "$data"; } 2>&1)
end=$(date +%s%N)
if grep -q '"ok":false' <<<"$out"; then
    echo "the play-through did not play:" >&2
    grep '"ok":false' <<<"$out" >&2
    exit 1
fi
grep -q '"value":5' <<<"$out" || { echo "five measurements were not made: $out" >&2; exit 1; }
rss_kb=$(awk '/^rss-kb/ {print $2}' <<<"$out")
rss_mb=$(awk -v k="$rss_kb" 'BEGIN {printf "%.1f", k / 1024}')
echo "play-through (consent, main menu, play, five measurements) in a $SIZE window: $(( (end - start) / 1000000 )) ms"
echo "peak memory (VmHWM): ${rss_mb} MB"
awk -v m="$rss_mb" -v l="$LIMIT_MB" 'BEGIN {exit !(m <= l)}' && echo "PASS peak memory within ${LIMIT_MB} MB" ||
    { echo "FAIL peak memory ${rss_mb} MB is over ${LIMIT_MB} MB"; exit 1; }
