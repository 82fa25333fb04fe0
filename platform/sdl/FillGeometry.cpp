#include "platform/sdl/FillGeometry.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

void AppendRect(float s0, float t0, float s1, float t1, std::vector<engine::Vec2>& out) {
    out.insert(out.end(), {{s0, t0}, {s1, t0}, {s1, t1}, {s0, t0}, {s1, t1}, {s0, t1}});
}

// Where a ray from the centre at `turn` (0..1 of a full turn, clockwise from straight up on
// screen) leaves the unit square.
engine::Vec2 EdgePoint(float turn) {
    const float angle = turn * 2.0f * 3.14159265358979323846f;
    const float dx = std::sin(angle), dy = -std::cos(angle);
    const float reach = 0.5f / std::max(std::abs(dx), std::abs(dy));
    return {0.5f + dx * reach, 0.5f + dy * reach};
}

}  // namespace

void AppendFillTriangles(engine::FillDirection direction, float amount, bool invert, std::vector<engine::Vec2>& out) {
    amount = std::clamp(amount, 0.0f, 1.0f);
    if (amount <= 0.0f) return;
    if (amount >= 1.0f) {
        AppendRect(0, 0, 1, 1, out);
        return;
    }
    switch (direction) {
        case engine::FillDirection::Horizontal:
            if (invert)
                AppendRect(1 - amount, 0, 1, 1, out);
            else
                AppendRect(0, 0, amount, 1, out);
            return;
        case engine::FillDirection::Vertical:
            if (invert)
                AppendRect(0, 0, 1, amount, out);
            else
                AppendRect(0, 1 - amount, 1, 1, out);
            return;
        case engine::FillDirection::Radial360: {
            // A fan from the centre along the square's border, through every corner the sweep
            // passes (corners sit at 1/8, 3/8, 5/8 and 7/8 of a turn).
            std::vector<engine::Vec2> rim{EdgePoint(0)};
            for (float corner : {0.125f, 0.375f, 0.625f, 0.875f})
                if (corner < amount) rim.push_back(EdgePoint(corner));
            rim.push_back(EdgePoint(amount));
            const engine::Vec2 centre{0.5f, 0.5f};
            for (std::size_t i = 0; i + 1 < rim.size(); ++i) {
                engine::Vec2 a = rim[i], b = rim[i + 1];
                if (invert) {  // the mirror image sweeps the other way round
                    a.x = 1 - a.x;
                    b.x = 1 - b.x;
                }
                out.insert(out.end(), {centre, a, b});
            }
            return;
        }
    }
}

}  // namespace platform
