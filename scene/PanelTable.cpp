#include "scene/PanelTable.h"

#include "scene/PlaceholderPanel.h"
#include "scene/sewing/MeasurementScreen.h"

namespace scene {
namespace {

using game::GameState;

PanelEntry Placeholder(GameState state, bool isPopup) {
    return {state, isPopup, [state, isPopup](engine::World& world, engine::Node& parent) -> engine::Node& {
                return BuildPlaceholderPanel(world, parent, state, isPopup);
            }};
}

}  // namespace

std::vector<PanelEntry> MainScenePanels() {
    // The consent pop-up is the bottom of the stack for the whole run; the try-later pop-up is
    // what the ad manager opens when no video is ready, over whatever screen asked.
    return {
        Placeholder(GameState::GDPRConsentPopup, false),
        Placeholder(GameState::MainMenu, false),
        {GameState::SelectionScene, false, BuildSelectionScreenPanel},
        Placeholder(GameState::TryLaterVideoPopup, true),
    };
}

}  // namespace scene
