#include "scene/PanelTable.h"

#include "game/navigation/BasePanel.h"
#include "scene/PlaceholderPanel.h"
#include "scene/dressup/DressSelectionScreen.h"
#include "scene/dressup/DressupScreen.h"
#include "scene/menus/MenuPanels.h"
#include "scene/rewards/RewardScreens.h"
#include "scene/sewing/GamePlayScreen.h"
#include "scene/sewing/MeasurementScreen.h"

namespace scene {
namespace {

using game::GameState;

PanelEntry Placeholder(GameState state, bool isPopup) {
    return {state, isPopup, [state, isPopup](engine::World& world, engine::Node& parent) -> engine::Node& {
                return BuildPlaceholderPanel(world, parent, state, isPopup);
            }};
}

// The table decides each copy's state and pop-up flag, so a builder cannot disagree with it.
PanelEntry Panel(GameState state, bool isPopup, ScreenBuilder build) {
    return {state, isPopup, [state, isPopup, build](engine::World& world, engine::Node& parent) -> engine::Node& {
                engine::Node& root = build(world, parent);
                if (auto* panel = root.GetComponent<game::BasePanel>()) {
                    panel->state = state;
                    panel->isPopup = isPopup;
                }
                return root;
            }};
}

}  // namespace

std::vector<PanelEntry> MainScenePanels() {
    // The consent pop-up is the bottom of the stack for the whole run; the try-later pop-up is
    // what the ad manager opens when no video is ready, over whatever screen asked. The notice,
    // the rate-us and the withdrawal pop-ups keep the screen they were opened from alive, and
    // the reward pop-ups keep the item screen alive for "UpdateUiChanges".
    return {
        Panel(GameState::GDPRConsentPopup, false, BuildGDPRConsentPanel),
        Panel(GameState::MainMenu, false, BuildMainMenuPanel),
        Panel(GameState::SelectionScene, false, BuildSelectionScreenPanel),
        Panel(GameState::GamePlayPanel, false, BuildGamePlayPanel),
        Panel(GameState::DressSelection, false, BuildDressSelectionPanel),
        Panel(GameState::DressupPanel, false, BuildDressupPanel),
        Panel(GameState::PrivacyPolicy, true, BuildPrivacyPolicyPanel),
        Panel(GameState::TryLaterVideoPopup, true, BuildTryLaterVideoPopup),
        Panel(GameState::RateUsPopUp, true, BuildRateUsPanel),
        Panel(GameState::GDPRConsentWithdrawalPopup, true, BuildGDPRConsentWithdrawalPanel),
        Panel(GameState::WatchVideoPopUp, true, BuildWatchVideoPopup),
        Panel(GameState::Congratulations, true, BuildCongratzPopup),
        Panel(GameState::DailyBonusPopup, true, BuildDailyBonusPopup),
        Panel(GameState::DailyBonusWheel, true, BuildCongratulationPopUp),
        // Stand-ins until their screens are built, so that every push of the game lands somewhere.
        Placeholder(GameState::StitchingPanel, false),
        Placeholder(GameState::ClothStitchingPanel, false),
        Placeholder(GameState::FinalPanel, false),
    };
}

}  // namespace scene
