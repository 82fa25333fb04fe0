#pragma once
// The sewing-machine set-up screen (state StitchingPanel): the table with the machine's place,
// the machine, the cut cloth and the spool of thread, each with its resting place, pulse, hint
// and drag, the "Machine" target, the spool pin shown once the machine stands, and the corner
// menu. Only the machine can be taken at first.
#include <vector>

#include "scene/Builder.h"
#include "scene/FabricAhead.h"

namespace scene {

engine::Node& BuildStitchingPanel(engine::World& world, engine::Node& parent);

// The cloth as it waits and as it lies on the machine, as this screen draws it.
std::vector<FabricLook> MachineSetUpFabrics();

}  // namespace scene
