#include "scene/PanelTable.h"

#include "game/navigation/BasePanel.h"
#include "scene/dressup/DressSelectionScreen.h"
#include "scene/dressup/DressupScreen.h"
#include "scene/dressup/FinalScreen.h"
#include "scene/menus/MenuPanels.h"
#include "scene/rewards/RewardScreens.h"
#include "scene/sewing/GamePlayScreen.h"
#include "scene/sewing/MachineSetUpScreen.h"
#include "scene/sewing/MeasurementScreen.h"
#include "scene/sewing/StitchingScreen.h"

namespace scene {
namespace {

using game::GameState;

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
    // the rate-us and the withdrawal pop-ups keep the screen they were opened from alive, the
    // reward pop-ups keep the item screen alive for "UpdateUiChanges", and the grown-ups' gate
    // opens over any of them.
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
        Panel(GameState::StitchingPanel, false, BuildStitchingPanel),
        Panel(GameState::ClothStitchingPanel, false, BuildClothStitchingPanel),
        Panel(GameState::FinalPanel, false, BuildFinalPhotoPanel),
        Panel(GameState::GrownUpsGatePopup, true, BuildGrownUpsGatePanel),
    };
}

}  // namespace scene
