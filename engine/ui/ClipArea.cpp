/*
 * Derives an upright world rectangle from the node's position and scale, and tests points against
 * such rectangles up the parent chain.
 */
#include "engine/ui/ClipArea.h"

#include <cmath>

#include "engine/core/World.h"

namespace engine {

Rect ClipArea::WorldRect() const {
    const Vec3 centre = node().position();
    const Vec3 scale = node().lossyScale();
    // A mirrored node has a negative scale; without abs the minimum and maximum would swap.
    const float halfWidth = std::abs(scale.x) * static_cast<float>(width) * kWorldPerDesignPixel * 0.5f;
    const float halfHeight = std::abs(scale.y) * static_cast<float>(height) * kWorldPerDesignPixel * 0.5f;
    return {{centre.x - halfWidth, centre.y - halfHeight}, {centre.x + halfWidth, centre.y + halfHeight}};
}

bool ClipArea::Shows(const Node& node, Vec2 worldPoint) {
    // Failing one enabled area is enough to hide the point, which gives nested areas their
    // overlap. With no area on the way up, the point shows.
    for (const Node* n = &node; n; n = n->parent())
        for (const auto& c : n->components())
            if (auto* clip = dynamic_cast<const ClipArea*>(c.get());
                clip && clip->isActiveAndEnabled() && !clip->WorldRect().Contains(worldPoint))
                return false;
    return true;
}

void ClipArea::Describe(Describer& d) {
    d.Field("width", width);
    d.Field("height", height);
}

}  // namespace engine
