#include "scene/Frame.h"

#include <cmath>

#include "engine/core/Node.h"

namespace scene {

engine::Node& ChildAt(engine::Node& parent, std::string name, engine::Vec3 worldPoint) {
    engine::Node& node = parent.AddChild(std::move(name));
    node.localPosition = worldPoint - parent.position();
    return node;
}

float LengthPx(engine::Vec2 a, engine::Vec2 b) {
    return std::hypot(b.x - a.x, b.y - a.y);
}

float AngleDeg(engine::Vec2 a, engine::Vec2 b) {
    return std::atan2(-(b.y - a.y), b.x - a.x) * engine::kRadToDeg;
}

}  // namespace scene
