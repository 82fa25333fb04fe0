#pragma once
// The dress-up screen (state DressupPanel): the girl on the left wearing her four layers (dress,
// shoes, necklace, crown, in that drawing order), and on the right four category buttons over
// the open side grid: a paged row of cells with a delete cell first and then every item of the
// category in catalogue order, each with its lock mark. A glow behind a category button marks
// the grid that is open. The next button leads to the final photo.
#include <vector>

#include "scene/Builder.h"
#include "scene/FabricAhead.h"

namespace scene {

engine::Node& BuildDressupPanel(engine::World& world, engine::Node& parent);

// The dress on the girl and its close-up in the grid, as this screen draws them.
std::vector<FabricLook> DressupFabrics();

}  // namespace scene
