#pragma once
// The machine-stitching screen (state ClothStitchingPanel): the table close up, the cloth under
// the machine's head carrying the three patterns (each a lane with its stitches, "SideCollision"
// posts along both sides and a "FinalCollision" bar at its end), the bobbing needle, the lamp's
// light, the two arrows, the crack and the refresh button (hidden), the hint to hold the cloth,
// and the corner menu. Holding the cloth and sliding the finger sideways moves posFinished by
// a third of the finger's way, which tilts the cloth through its tables.
#include <vector>

#include "scene/Builder.h"
#include "scene/FabricAhead.h"

namespace scene {

engine::Node& BuildClothStitchingPanel(engine::World& world, engine::Node& parent);

// The cloth's top, a length of it and its bottom, as this screen draws them.
std::vector<FabricLook> ClothStitchingFabrics();

}  // namespace scene
