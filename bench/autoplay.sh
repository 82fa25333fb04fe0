#!/usr/bin/env bash
# Headless speed of a whole dress, as a timed command: `velmira --headless --autoplay` for seeds
# 1 to 3, RUNS times each. Reports, per seed, the game time of the play and the median wall time
# of the whole process (start-up and shut-down included), and fails when the slowest median is
# under 1000x real time.
#
#   bench/autoplay.sh [BUILD_DIR] [RUNS]   defaults: build/release 7
set -euo pipefail

BUILD_DIR=${1:-build/release}
RUNS=${2:-7}
ROOT=$(cd "$(dirname "$0")/.." && pwd)
cd "$ROOT"
GAME="$BUILD_DIR/app/velmira"
[[ -x "$GAME" ]] || { echo "missing $GAME: cmake --build $BUILD_DIR --target velmira" >&2; exit 2; }

echo "headless autoplay: one dress from the first screen to the photo (median of $RUNS runs)"
worst=""
for seed in 1 2 3; do
    walls=()
    game=""
    for ((i = 0; i < RUNS; i++)); do
        start=$(date +%s%N)
        line=$("$GAME" --headless --autoplay --seed "$seed")
        end=$(date +%s%N)
        walls+=("$(( (end - start) / 1000 ))")
        game=$(sed -n 's/.* after \([0-9.]*\) s of game time.*/\1/p' <<<"$line")
        [[ -n "$game" ]] || { echo "seed $seed did not reach the photo: $line" >&2; exit 1; }
    done
    median=$(printf '%s\n' "${walls[@]}" | sort -n | sed -n "$(( (RUNS + 1) / 2 ))p")
    ratio=$(awk -v g="$game" -v w="$median" 'BEGIN { printf "%.0f", g / (w / 1e6) }')
    printf '  seed %s: %6.1f s of game time in %6.3f s of wall time: %5sx real time\n' \
        "$seed" "$game" "$(awk -v w="$median" 'BEGIN { print w / 1e6 }')" "$ratio"
    if [[ -z "$worst" || "$ratio" -lt "$worst" ]]; then worst=$ratio; fi
done
if [[ "$worst" -lt 1000 ]]; then
    echo "slower than 1000x real time (${worst}x)" >&2
    exit 1
fi
