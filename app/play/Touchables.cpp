#include "app/play/Touchables.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/input/DragObject.h"
#include "engine/input/EventTrigger.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Button.h"
#include "engine/ui/ClipArea.h"
#include "engine/ui/Widget.h"
#include "scene/Layout.h"

namespace play {

namespace {

engine::Vec2 Centre(const engine::BoxCollider& collider) {
    // Corners 0 and 2 are taken as diagonal opposites, so their midpoint stays the centre when the
    // box is rotated.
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

// A picture of a node a touch acts on, or of its face (a round button's icon on its child).
bool PartOfAButton(const engine::Node& node) {
    const engine::Node* parent = node.parent();
    return Responds(node) || (parent && Responds(*parent));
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

std::vector<Seen> ButtonsAndLabels(const engine::World& world) {
    std::vector<Seen> seen;
    for (const engine::DrawItem& item : world.CollectDrawList()) {
        const engine::Widget& widget = *item.widget;
        const auto* label = dynamic_cast<const engine::LabelWidget*>(&widget);
        if (item.opacity < 0.05f || (label ? label->text.empty() : !PartOfAButton(widget.node()))) continue;
        const float halfW = static_cast<float>(widget.width()) * 0.5f * engine::kWorldPerDesignPixel;
        const float halfH = static_cast<float>(widget.height()) * 0.5f * engine::kWorldPerDesignPixel;
        engine::Rect rect{{INFINITY, INFINITY}, {-INFINITY, -INFINITY}};
        for (const engine::Vec3 corner : {engine::Vec3{-halfW, -halfH, 0}, engine::Vec3{halfW, -halfH, 0},
                                          engine::Vec3{-halfW, halfH, 0}, engine::Vec3{halfW, halfH, 0}}) {
            const engine::Vec3 p = item.transform.Point(corner);
            rect = {{std::fmin(rect.min.x, p.x), std::fmin(rect.min.y, p.y)},
                    {std::fmax(rect.max.x, p.x), std::fmax(rect.max.y, p.y)}};
        }
        if (item.clipped) rect = rect.Intersect(item.clip);
        if (rect.empty()) continue;
        const engine::Node& node = widget.node();
        const engine::Node* parent = node.parent();
        seen.push_back({(parent ? parent->name() + "/" : std::string()) + node.name(), rect.min, rect.max});
    }
    return seen;
}

std::vector<std::string> OverTheVeil(const engine::World& world, const engine::Node& popup) {
    const auto inPopup = [&](const engine::Node& node) {
        for (const engine::Node* n = &node; n; n = n->parent())
            if (n == &popup) return true;
        return false;
    };
    const std::vector<engine::DrawItem> items = world.CollectDrawList();
    std::size_t veil = 0;
    while (veil < items.size()) {
        const auto* sheet = dynamic_cast<const engine::TextureWidget*>(items[veil].widget);
        if (sheet && sheet->solid && inPopup(sheet->node())) break;
        ++veil;
    }
    std::vector<std::string> over;
    for (std::size_t i = veil + 1; i < items.size(); ++i) {
        const engine::Node& node = items[i].widget->node();
        if (inPopup(node) || items[i].widget->depth >= scene::layout::kSparkleDepth) continue;
        over.push_back((node.parent() ? node.parent()->name() + "/" : std::string()) + node.name());
    }
    return over;
}

// Applies no screen, clip or hit test, so points may lie off screen or be covered. A collider
// whose only responder is a disabled button is listed here too.
std::vector<engine::Vec2> DragTargets(engine::World& world) {
    std::vector<engine::Vec2> found;
    for (engine::BoxCollider* collider : world.colliders())
        if (collider->isActiveAndEnabled() && !Responds(collider->node()))
            found.push_back(world.viewport.WorldToScreen(Centre(*collider)));
    return found;
}

}  // namespace play
