#pragma once
// Hidden copies of the pictures coming screens show in her fabric (game::FabricAhead), so the
// renderer makes their repaints ahead, at the size each is drawn there, while this screen plays.
// Each coming screen lists its own (its builder's numbers) beside its builder.
#include <span>
#include <string_view>

#include "scene/Art.h"

namespace game {
class FabricAhead;
}

namespace scene {

// A picture of a coming screen in her fabric, as that screen draws it.
struct FabricLook {
    std::string_view path;  // ends in '/': the dress's own picture in that folder
    Size size;              // design pixels
    float scale = 1;        // of the nodes above it on its screen
};

// Adds the copies under `root` (whose scale is 1), hidden, with the component that keeps them in
// her fabric; more looks may be added to the same component later.
game::FabricAhead& FabricAhead(engine::Node& root, std::span<const FabricLook> looks);

}  // namespace scene
