#include "engine/services/Random.h"

#include <algorithm>

namespace engine {

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    std::uniform_int_distribution<int> pick(minInclusive, maxExclusive - 1);
    return pick(engine_);
}

float Random::Range(float minInclusive, float maxInclusive) {
    // uniform_real_distribution never returns its upper bound; dividing the raw draw by the
    // generator's maximum does, so both ends can come up.
    const double unit = static_cast<double>(engine_()) / static_cast<double>(std::mt19937_64::max());
    const double value = minInclusive + (static_cast<double>(maxInclusive) - minInclusive) * unit;
    const float lo = std::min(minInclusive, maxInclusive);
    const float hi = std::max(minInclusive, maxInclusive);
    return std::clamp(static_cast<float>(value), lo, hi);
}

}  // namespace engine
