#pragma once
// The gameplay screen (state GamePlayPanel): a cutting table with the sheet of cloth tinted with
// the chosen dress's colour (the cut cloth and its four cut-off strips), four creases and four
// water dots on it, the four edge nodes with their colliders and chalk lines, the cloth area the
// spray bottle and the iron work over ("ShowerBottleL"), the progress bar, and the five tools in
// turn: the spray bottle with its two showers, the iron with its steam, then the chalk box, the
// pincushion and the scissors, each in a container that slides in when the step before hands
// over. Target circles, a gesture hint per tool, the settings menu and the corner menu.
#include <vector>

#include "scene/Builder.h"
#include "scene/FabricAhead.h"

namespace scene {

engine::Node& BuildGamePlayPanel(engine::World& world, engine::Node& parent);

// The cloth and its strips, as this screen draws them.
std::vector<FabricLook> GamePlayFabrics();

}  // namespace scene
