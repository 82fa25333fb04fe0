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

// The gentle wave: one swing of 30 px to 40 px either side over 700 px, down a line that slants
// 100 px to the left, sampled every 20 px.
std::vector<Vec2> GentleWave() {
    constexpr float kStart = 450, kEnd = 1150, kStep = 20, kLength = 700, kSlant = -100;
    std::vector<Vec2> points = {{0, kLaneTop}};
    for (float y = kStart; y <= kEnd + 0.5f; y += kStep) {
        const float along = (y - kStart) / (kEnd - kStart);
        const float amplitude = 30 + 10 * along;
        points.push_back({kSlant * along + amplitude * std::sin(2 * 3.14159265f * (y - kStart) / kLength), y});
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

// Wider lanes that turn less and end sooner, while the lever of a turn is short. Each still
// strays further than its half width from the line a cloth left alone sews, so the arrows are
// needed.
std::array<StitchPattern, 3> MakeGentle() {
    return {{
        {"Straight",
         80,
         {{0, kLaneTop}, {0, 500}, {-120, 1300}},
         70,
         1310,
         "Machine/Pattern0GentleLane",
         "Machine/Pattern0GentleStitches"},
        {"Wave", 90, GentleWave(), 60, 1180, "Machine/Pattern1GentleLane", "Machine/Pattern1GentleStitches"},
        {"Zigzag",
         90,
         {{0, kLaneTop}, {0, 450}, {40, 780}, {-30, 1110}, {100, 1560}, {100, 1620}},
         60,
         1650,
         "Machine/Pattern2GentleLane",
         "Machine/Pattern2GentleStitches"},
    }};
}

}  // namespace

const std::array<StitchPattern, 3>& StitchPatterns() {
    static const std::array<StitchPattern, 3> patterns = Make();  // immutable, made once
    return patterns;
}

const std::array<StitchPattern, 3>& GentleStitchPatterns() {
    static const std::array<StitchPattern, 3> patterns = MakeGentle();  // immutable, made once
    return patterns;
}

}  // namespace scene
