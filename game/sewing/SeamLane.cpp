#include "game/sewing/SeamLane.h"

#include "engine/core/Node.h"
#include "engine/core/World.h"

namespace game {

float SeamLane::CentreXAt(float y) const {
    if (centre.empty()) return 0;
    if (y <= centre.front().y) return centre.front().x;
    for (std::size_t i = 1; i < centre.size(); ++i)
        if (y <= centre[i].y) {
            const float t = (y - centre[i - 1].y) / (centre[i].y - centre[i - 1].y);
            return centre[i - 1].x + (centre[i].x - centre[i - 1].x) * t;
        }
    return centre.back().x;
}

float SeamLane::Across(engine::Vec3 worldPoint, float aheadPx) const {
    // Local y grows up the screen; the lane's y grows down the cloth.
    const engine::Vec3 at = node().WorldToLocal().Point(worldPoint) * (1 / engine::kWorldPerDesignPixel);
    return at.x - CentreXAt(-at.y + aheadPx);
}

void SeamLane::Describe(engine::Describer& d) {
    d.Field("halfWidth", halfWidth);
}

}  // namespace game
