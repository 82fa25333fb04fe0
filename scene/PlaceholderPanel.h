#pragma once
// A stand-in screen for a state whose own panel is not built yet: a plain BasePanel with a
// backdrop (a frame for pop-ups) and the state's name as its title.
#include "game/navigation/GameState.h"
#include "scene/Builder.h"

namespace scene {

engine::Node& BuildPlaceholderPanel(engine::World& world, engine::Node& parent, game::GameState state, bool isPopup);

}  // namespace scene
