#include "scene/Girl.h"

#include "engine/core/Node.h"
#include "scene/Art.h"
#include "scene/Frame.h"

namespace scene {

engine::Vec3 OnGirl(engine::Vec2 canvasPx) { return Screen(canvasPx.x + kGirlCanvas.x, canvasPx.y + kGirlCanvas.y); }

engine::Vec3 OnGirl(const engine::Node& parent, engine::Vec2 canvasPx) { return OnGirl(canvasPx) - parent.position(); }

engine::Node& Girl(engine::Node& parent, int depth) {
    const engine::Vec3 centre = OnGirl(parent, {layout::kGirlWidth * 0.5f, layout::kGirlHeight * 0.5f});
    return Picture(parent, "Girl", layout::kGirl, centre, layout::kGirlWidth, layout::kGirlHeight, depth);
}

}  // namespace scene
