#pragma once
// The panels the navigation controller registers, in registration order: each state with its
// pop-up flag and the function that builds a fresh copy of its screen.
#include <vector>

#include "game/navigation/GameState.h"
#include "game/navigation/PanelTemplate.h"

namespace scene {

struct PanelEntry {
    game::GameState state;
    bool isPopup = false;
    game::PanelFactory build;
};

std::vector<PanelEntry> MainScenePanels();

}  // namespace scene
