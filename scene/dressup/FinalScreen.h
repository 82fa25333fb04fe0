#pragma once
// The final photo screen (state FinalPanel): the room with the girl in her four layers, ten
// balloons (nine rise in waves, one stays tied to the plant), the buttons (home and more games
// on the left; photo, share and the next dress in its two looks on the right), the camera flash,
// both logos for the photo and the ribbon for the shared picture.
#include <vector>

#include "scene/Builder.h"
#include "scene/FabricAhead.h"

namespace scene {

engine::Node& BuildFinalPhotoPanel(engine::World& world, engine::Node& parent);

// The dress on the girl, as this screen draws it.
std::vector<FabricLook> FinalFabrics();

}  // namespace scene
