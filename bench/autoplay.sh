#!/usr/bin/env bash
# Headless speed of a whole dress, as a timed command: `velmira --headless --autoplay` for seeds
# 1 to 5, RUNS times each. Reports, per seed, the game time of the play and the median wall time
# of the whole process (start-up and shut-down included), then the median of the five, and fails
# when that is over 50 ms.
#
#   bench/autoplay.sh [BUILD_DIR] [RUNS]   defaults: build/release 7
set -euo pipefail

BUILD_DIR=${1:-build/release}
RUNS=${2:-7}
LIMIT_MS=50
ROOT=$(cd "$(dirname "$0")/.." && pwd)
cd "$ROOT"
GAME="$BUILD_DIR/app/velmira"
[[ -x "$GAME" ]] || { echo "missing $GAME: cmake --build $BUILD_DIR --target velmira" >&2; exit 2; }

echo "headless autoplay: one dress from the first screen to the photo (median of $RUNS runs)"
medians=()
for seed in 1 2 3 4 5; do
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
    medians+=("$median")
    ratio=$(awk -v g="$game" -v w="$median" 'BEGIN { printf "%.0f", g / (w / 1e6) }')
    printf '  seed %s: %6.1f s of game time in %6.1f ms of wall time: %5sx real time\n' \
        "$seed" "$game" "$(awk -v w="$median" 'BEGIN { print w / 1e3 }')" "$ratio"
done
all=$(printf '%s\n' "${medians[@]}" | sort -n | sed -n 3p)
printf '  median of seeds 1 to 5: %.1f ms (at most %s ms)\n' "$(awk -v w="$all" 'BEGIN { print w / 1e3 }')" "$LIMIT_MS"
if (( all > LIMIT_MS * 1000 )); then
    echo "a whole dress takes more than $LIMIT_MS ms headless" >&2
    exit 1
fi
