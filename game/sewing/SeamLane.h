#pragma once
// The lane of a stitching pattern, on the pattern's node: the road the needle keeps to, as its
// centre line (in the node's design pixels, x to the right and y down the cloth, first point at
// the top) and its half width. The scene fills both; the needle touches a side once it strays
// further than the half width (less the needle's own half width) from the centre line.
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

namespace game {

class SeamLane final : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "SeamLane";
    std::string_view TypeName() const override { return kTypeName; }

    std::vector<engine::Vec2> centre;
    float halfWidth = 0;

    // The centre line's x at a y down the lane, along the segment that spans it (the end points
    // beyond either end); 0 without a line.
    float CentreXAt(float y) const;
    // Where a world point stands across the lane, in pixels right of its middle, measured against
    // the middle `aheadPx` further down the lane (where the point is heading as the cloth creeps).
    float Across(engine::Vec3 worldPoint, float aheadPx = 0) const;

protected:
    void Describe(engine::Describer& d) override;
};

}  // namespace game
