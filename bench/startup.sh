#!/usr/bin/env bash
# Start-up to the first presented frame, as a timed command: the game (`velmira --shot FILE
# --after 0`, which opens the window, draws the first screen, presents it, writes it and exits)
# and a bare SDL program that opens the same window and renderer and presents one cleared frame,
# run alternately, median of each. The game runs twice a round: cold, with an empty
# XDG_CACHE_HOME (a first start on a fresh machine), and warm, with the raster cache a previous
# start left. Needs a display; without one it re-runs itself under xvfb-run.
#
#   bench/startup.sh [BUILD_DIR] [RUNS]        defaults: build/release, 15
#
# Each program prints the wall-clock time of its first present (the game with
# VELMIRA_PRINT_FIRST_FRAME set); the script subtracts the time it started the program, so exit
# and teardown are not counted. Last come the CPU use of an idle first screen and peak memory.
# Environment is passed through, e.g. SDL_RENDER_DRIVER=software to compare renderers.
set -euo pipefail

BUILD_DIR=${1:-build/release}
RUNS=${2:-15}
ROOT=$(cd "$(dirname "$0")/.." && pwd)
cd "$ROOT"

if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
    exec xvfb-run -a -s "-screen 0 1920x1080x24" "$0" "$@"
fi

PROBE="$BUILD_DIR/bench/startup/velmira_startup_probe"
BARE="$BUILD_DIR/bench/startup/bare_sdl_startup"
GAME="$BUILD_DIR/app/velmira"
for program in "$PROBE" "$BARE" "$GAME"; do
    [[ -x "$program" ]] || { echo "missing $program: cmake --build $BUILD_DIR" >&2; exit 2; }
done

now_ns() { date +%s%N; }

# Milliseconds from starting the program to its first present.
first_frame_ms() {
    local start end
    start=$(now_ns)
    end=$("$@" 2>/dev/null | awk '/^first-frame-ns/ {print $2; exit}')
    [[ -n "$end" ]] || { echo "no frame from $*" >&2; return 1; }
    echo $(( (end - start) / 1000 )) | awk '{printf "%.1f", $1 / 1000}'
}

median() { sort -n | awk '{a[NR] = $1} END {if (NR % 2) print a[(NR + 1) / 2]; else printf "%.1f\n", (a[NR / 2] + a[NR / 2 + 1]) / 2}'; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
SHOT="$work/shot.png"
WARM="$work/warm-cache"
mkdir -p "$WARM"
game() { VELMIRA_PRINT_FIRST_FRAME=1 SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} first_frame_ms "$GAME" --shot "$SHOT" --after 0 --data-dir "$work/data"; }

# One untimed run each warms the file cache and the X server, and leaves the warm raster cache.
first_frame_ms "$BARE" >/dev/null
XDG_CACHE_HOME="$WARM" game >/dev/null

bare_times=() cold_times=() warm_times=()
for ((i = 0; i < RUNS; i++)); do
    bare_times+=("$(first_frame_ms "$BARE")")
    cold="$work/cold-$i"
    mkdir -p "$cold"
    cold_times+=("$(XDG_CACHE_HOME="$cold" game)")
    rm -rf "$cold"
    warm_times+=("$(XDG_CACHE_HOME="$WARM" game)")
done

bare=$(printf '%s\n' "${bare_times[@]}" | median)
cold=$(printf '%s\n' "${cold_times[@]}" | median)
warm=$(printf '%s\n' "${warm_times[@]}" | median)
ratio() { awk -v a="$1" -v b="$bare" 'BEGIN {printf "%.2f", a / b}'; }

echo "runs: $RUNS each, alternating; display $DISPLAY; SDL_RENDER_DRIVER=${SDL_RENDER_DRIVER:-SDL default}"
echo "bare SDL window + renderer, first present: median ${bare} ms   (${bare_times[*]})"
echo "velmira, empty raster cache, first present: median ${cold} ms   (${cold_times[*]})"
echo "velmira, warm raster cache, first present:  median ${warm} ms   (${warm_times[*]})"
echo "ratio to bare: cold $(ratio "$cold")x, warm $(ratio "$warm")x"

# Idle first screen: CPU use over 5 seconds of unchanged frames after start-up, and peak memory.
idle=$( { /usr/bin/time -f "rss-kb %M" "$PROBE" --idle 5; } 2>&1)
cpu=$(awk '/^idle-cpu-percent/ {printf "%.1f", $2}' <<<"$idle")
rss_kb=$(awk '/^rss-kb/ {print $2}' <<<"$idle")
bare_rss_kb=$( { /usr/bin/time -f "rss-kb %M" "$BARE" >/dev/null; } 2>&1 | awk '/^rss-kb/ {print $2}')
echo "idle first screen: ${cpu} % of one core over 5 s"
echo "peak memory of the first screen: $((rss_kb / 1024)) MB, bare SDL $((bare_rss_kb / 1024)) MB"

status=0
check() {  # label value limit
    awk -v v="$2" -v l="$3" 'BEGIN {exit !(v <= l)}' && echo "PASS $1 $2 (limit $3)" || { echo "FAIL $1 $2 (limit $3)"; status=1; }
}
check "cold start / bare" "$(ratio "$cold")" 1.5
check "warm start / bare" "$(ratio "$warm")" 1.3
check "warm start ms" "$warm" 150
check "idle CPU %" "$cpu" 10
check "first screen peak MB" "$((rss_kb / 1024))" 120
exit $status
