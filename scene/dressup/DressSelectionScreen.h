#pragma once
// The dress selection screen (state DressSelection): the room, the dress choice on its card
// (the grid of nine dresses, the large chosen dress and the next button to the sewing) and the
// in-game menus.
#include "scene/Builder.h"

namespace scene {

engine::Node& BuildDressSelectionPanel(engine::World& world, engine::Node& parent);

}  // namespace scene
