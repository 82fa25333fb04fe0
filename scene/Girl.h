#pragma once
// The girl as the sewing, dress-up and photo screens show her: drawn at native size with her
// canvas at (660, 50) of the frame, so the anchor points of assets/STYLE.md (her canvas pixels)
// fall on the same frame points on every screen. A screen that needs her elsewhere moves the
// node that holds her and her layers (the dress-up screen stands her further left).
//
// Wherever she stands she is alive (game::GirlLife on her node): her eyes, a blink, a giggle's
// squeeze and a wide smile are small pictures on her face, children of her node and hidden until
// she needs them, and a tap on her body makes her giggle.
#include "engine/core/Math.h"

namespace engine {
class Node;
}

namespace scene {

constexpr engine::Vec2 kGirlCanvas = {660, 50};

// A point of her canvas, in world units from the frame's centre.
engine::Vec3 OnGirl(engine::Vec2 canvasPx);
// The same point as an offset from `parent`.
engine::Vec3 OnGirl(const engine::Node& parent, engine::Vec2 canvasPx);
// The same point as an offset from the middle of her picture drawn at `scale`: where a child of
// her node, or of a node at her middle, stands.
engine::Vec3 FromHerMiddle(engine::Vec2 canvasPx, float scale = 1);
// Her picture on a node "Girl" under the parent, at her canvas place.
engine::Node& Girl(engine::Node& parent, int depth);
// Her picture anywhere at any size: the main menu and the reward show.
struct GirlDef {
    engine::Vec3 centre{};  // the middle of her canvas, from the parent
    float scale = 1;        // of her size
    int depth = 0;
};
engine::Node& Girl(engine::Node& parent, const GirlDef& def);

}  // namespace scene
