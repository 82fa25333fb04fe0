#include "app/play/Touchables.h"

#include "engine/core/World.h"
#include "engine/input/DragObject.h"
#include "engine/input/EventTrigger.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Button.h"
#include "engine/ui/ClipArea.h"

namespace play {

namespace {

engine::Vec2 Centre(const engine::BoxCollider& collider) {
    engine::Vec2 corners[4];
    collider.WorldCorners(corners);
    return {(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
}

// A node a touch does something on: a button that takes clicks, a tool that follows the finger,
// a picture bound to a press.
bool Responds(const engine::Node& node) {
    for (const auto& c : node.components()) {
        if (auto* button = dynamic_cast<const engine::Button*>(c.get()); button && button->isEnabled()) return true;
        if (auto* drag = dynamic_cast<const engine::DragObject*>(c.get()); drag && drag->enabled()) return true;
        if (dynamic_cast<const engine::EventTrigger*>(c.get())) return true;
    }
    return false;
}

}  // namespace

std::vector<Touchable> Touchables(engine::World& world) {
    std::vector<Touchable> found;
    for (engine::BoxCollider* collider : world.colliders()) {
        if (!collider->isActiveAndEnabled() || !Responds(collider->node())) continue;
        const engine::Vec2 centre = Centre(*collider);
        const engine::Vec2 screen = world.viewport.WorldToScreen(centre);
        if (screen.x < 0 || screen.y < 0 || screen.x >= world.viewport.width || screen.y >= world.viewport.height)
            continue;
        if (!engine::ClipArea::Shows(collider->node(), centre)) continue;
        if (world.input().HitTest(screen) != collider) continue;
        found.push_back({collider, screen});
    }
    return found;
}

std::vector<engine::Vec2> DragTargets(engine::World& world) {
    std::vector<engine::Vec2> found;
    for (engine::BoxCollider* collider : world.colliders())
        if (collider->isActiveAndEnabled() && !Responds(collider->node()))
            found.push_back(world.viewport.WorldToScreen(Centre(*collider)));
    return found;
}

}  // namespace play
