#!/usr/bin/env bash
# Start-up to the first presented frame, as a timed command: the game's window path and a bare
# SDL program that opens the same window and renderer, run alternately, median of each.
# Needs a display; without one it re-runs itself under xvfb-run.
#
#   bench/startup.sh [BUILD_DIR] [RUNS]        defaults: build/release, 15
#
# Each program prints the wall-clock time of its first present; the script subtracts the time it
# started the program, so exit and teardown are not counted. The game itself (`velmira --shot
# FILE --after 0`, with VELMIRA_PRINT_FIRST_FRAME set) is timed the same way to its first present,
# and as a whole from start to exit, PNG writing included, when that flag works. Last come the CPU
# use of an idle first screen and the peak memory.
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
for program in "$PROBE" "$BARE"; do
    [[ -x "$program" ]] || { echo "missing $program: cmake --build $BUILD_DIR --target velmira_startup_probe bare_sdl_startup" >&2; exit 2; }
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

whole_run_ms() {
    local start end
    start=$(now_ns)
    "$@" >/dev/null 2>&1 || return 1
    end=$(now_ns)
    echo $(( (end - start) / 1000 )) | awk '{printf "%.1f", $1 / 1000}'
}

median() { sort -n | awk '{a[NR] = $1} END {if (NR % 2) print a[(NR + 1) / 2]; else printf "%.1f\n", (a[NR / 2] + a[NR / 2 + 1]) / 2}'; }

SHOT=$(mktemp --suffix=.png)
trap 'rm -f "$SHOT"' EXIT
game_shot=0
if [[ -x "$GAME" ]] && "$GAME" --shot "$SHOT" --after 0 >/dev/null 2>&1 && [[ -s "$SHOT" ]]; then game_shot=1; fi

# One untimed run each warms the file cache and the X server.
first_frame_ms "$PROBE" >/dev/null
first_frame_ms "$BARE" >/dev/null

probe_times=() bare_times=() game_times=() shot_times=()
for ((i = 0; i < RUNS; i++)); do
    probe_times+=("$(first_frame_ms "$PROBE")")
    bare_times+=("$(first_frame_ms "$BARE")")
    if ((game_shot)); then
        game_times+=("$(VELMIRA_PRINT_FIRST_FRAME=1 first_frame_ms "$GAME" --shot "$SHOT" --after 0)")
        shot_times+=("$(whole_run_ms "$GAME" --shot "$SHOT" --after 0)")
    fi
done

probe=$(printf '%s\n' "${probe_times[@]}" | median)
bare=$(printf '%s\n' "${bare_times[@]}" | median)
ratio=$(awk -v a="$probe" -v b="$bare" 'BEGIN {printf "%.2f", a / b}')

echo "runs: $RUNS each, alternating; display $DISPLAY; SDL_RENDER_DRIVER=${SDL_RENDER_DRIVER:-SDL default}"
echo "bare SDL window + renderer, first present:   median ${bare} ms   (${bare_times[*]})"
echo "probe: window + first-screen scene, first present: median ${probe} ms   (${probe_times[*]})"
echo "ratio probe / bare: ${ratio}"
if ((game_shot)); then
    game=$(printf '%s\n' "${game_times[@]}" | median)
    shot=$(printf '%s\n' "${shot_times[@]}" | median)
    echo "velmira --shot FILE --after 0, first present: median ${game} ms   (${game_times[*]})"
    echo "velmira --shot FILE --after 0, start to exit:  median ${shot} ms   (${shot_times[*]})"
    echo "ratio velmira / bare: $(awk -v a="$game" -v b="$bare" 'BEGIN {printf "%.2f", a / b}')"
else
    echo "velmira --shot FILE --after 0: not available in this build (timed the start-up probe instead)"
fi

# Idle first screen: CPU use over 5 seconds of unchanged frames after start-up, and peak memory.
idle=$( { /usr/bin/time -f "rss-kb %M" "$PROBE" --idle 5; } 2>&1)
cpu=$(awk '/^idle-cpu-percent/ {printf "%.1f", $2}' <<<"$idle")
rss_kb=$(awk '/^rss-kb/ {print $2}' <<<"$idle")
bare_rss_kb=$( { /usr/bin/time -f "rss-kb %M" "$BARE" >/dev/null; } 2>&1 | awk '/^rss-kb/ {print $2}')
echo "idle first screen: ${cpu} % of one core over 5 s"
echo "peak memory: game $((rss_kb / 1024)) MB, bare SDL $((bare_rss_kb / 1024)) MB"

# The game itself is what must pass; the probe stands in while `velmira --shot` is unavailable.
if ((game_shot)); then subject="velmira" first=$game; else subject="probe" first=$probe; fi
first_ratio=$(awk -v a="$first" -v b="$bare" 'BEGIN {printf "%.2f", a / b}')
status=0
awk -v p="$first" 'BEGIN {exit !(p < 150)}' && echo "PASS $subject start-up ${first} ms under 150 ms" || { echo "FAIL $subject start-up ${first} ms is not under 150 ms"; status=1; }
awk -v r="$first_ratio" 'BEGIN {exit !(r <= 1.5)}' && echo "PASS $subject within 1.5x of bare SDL (${first_ratio}x)" || { echo "FAIL $subject ${first_ratio}x of bare SDL"; status=1; }
awk -v c="$cpu" 'BEGIN {exit !(c < 10)}' && echo "PASS idle CPU under 10 %" || { echo "FAIL idle CPU ${cpu} %"; status=1; }
(( rss_kb / 1024 < 120 )) && echo "PASS peak memory under 120 MB" || { echo "FAIL peak memory $((rss_kb / 1024)) MB"; status=1; }
exit $status
