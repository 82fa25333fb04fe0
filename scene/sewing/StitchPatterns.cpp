/*
 * Holds the centre lines of the three seams and answers how far sideways a lane lies at a given
 * height. The table is built on first use and shared by reference afterwards.
 */
#include "scene/sewing/StitchPatterns.h"

#include <algorithm>
#include <cmath>

namespace scene {
namespace {

using engine::Vec2;

constexpr float kLaneTop = 150;  // under the machine's foot, above where the needle starts

// A wave that grows from 40 px to 95 px either side, every 760 px, sampled every 20 px.
std::vector<Vec2> Wave() {
    // The swing stops growing at y of about 1367, where 40 + 917 * 0.06 reaches 95. At y 650 it is
    // 52, giving x of about 51.8.
    constexpr float kStart = 450, kEnd = 1660, kStep = 20, kLength = 760;
    std::vector<Vec2> points = {{0, kLaneTop}};
    // Samples run from 450 to 1650, as the next step would pass kEnd. The first has sine 0, so it
    // continues the straight lead-in without a jump.
    for (float y = kStart; y <= kEnd + 0.5f; y += kStep) {
        const float amplitude = std::min(95.0f, 40 + (y - kStart) * 0.06f);
        points.push_back({amplitude * std::sin(2 * 3.14159265f * (y - kStart) / kLength), y});
    }
    return points;
}

// List points from top to bottom, at least two per pattern: the end bar is turned by the last two.
std::array<StitchPattern, 3> Make() {
    return {{
        {"Straight",
         60,
         {{0, kLaneTop}, {0, 500}, {-110, 1919}},
         90,
         1900,
         "Machine/Pattern0Lane",
         "Machine/Pattern0Stitches"},
        {"Wave", 90, Wave(), 50, 1720, "Machine/Pattern1Lane", "Machine/Pattern1Stitches"},
        {"Zigzag",
         65,
         {{0, kLaneTop},
          {0, 450},
          {70, 750},
          {-75, 1050},
          {90, 1350},
          {-100, 1650},
          {110, 1950},
          {-20, 2250},
          {-20, 2308}},
         80,
         2300,
         "Machine/Pattern2Lane",
         "Machine/Pattern2Stitches"},
    }};
}

}  // namespace

const std::array<StitchPattern, 3>& StitchPatterns() {
    static const std::array<StitchPattern, 3> patterns = Make();  // immutable, made once
    return patterns;
}

float CentreXAt(const StitchPattern& pattern, float y) {
    const std::vector<Vec2>& c = pattern.centre;
    if (c.empty()) return 0;
    if (y <= c.front().y) return c.front().x;
    for (std::size_t i = 1; i < c.size(); ++i)
        if (y <= c[i].y) {
            // The divisor is above zero, since y has already proved greater than the previous
            // point's. Zigzag at y 600 gives t 0.5 and x 35.
            const float t = (y - c[i - 1].y) / (c[i].y - c[i - 1].y);
            return c[i - 1].x + (c[i].x - c[i - 1].x) * t;
        }
    return c.back().x;
}

}  // namespace scene
