#pragma once
// What a finger can use on the screen as it stands: the colliders of buttons, dragged tools and
// pressable pictures that a touch at their centre would reach (shown, enabled, in sight of their
// clip area, in front of whatever overlaps them). Targets a tool is dragged onto are not touchable
// themselves, so they are listed apart.
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class BoxCollider;
class Node;
class World;
}  // namespace engine

namespace play {

struct Touchable {
    engine::BoxCollider* collider = nullptr;
    engine::Vec2 screen;  // its centre, screen pixels
};

std::vector<Touchable> Touchables(engine::World& world);
// The centres of the other shown colliders: the places tools are dragged to.
std::vector<engine::Vec2> DragTargets(engine::World& world);

// What must stand whole in the window: each drawn picture a touch acts on (a button, a tool) and
// each drawn label, as much of it as its clip area shows.
struct Seen {
    std::string name;       // the node's, after its parent's
    engine::Vec2 min, max;  // world units
};
std::vector<Seen> ButtonsAndLabels(const engine::World& world);

// What draws over the veil of a pop-up (its first plain dimming sheet) without being part of
// it, but the shared sparkles: each by its node's name after its parent's. Empty too when the
// pop-up has no veil.
std::vector<std::string> OverTheVeil(const engine::World& world, const engine::Node& popup);

}  // namespace play
