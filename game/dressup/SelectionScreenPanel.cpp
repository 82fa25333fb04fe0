#include "game/dressup/SelectionScreenPanel.h"

#include "engine/core/Node.h"
#include "engine/services/Log.h"
#include "game/menus/SoundManager.h"
#include "game/navigation/GameNavigationController.h"
#include "game/services/AdvertisementManager.h"
#include "game/services/GoogleAnalytics.h"

namespace game {

void SelectionScreenPanel::Start() {
    AdvertisementManager* ads = AdvertisementManager::Instance(world());
    if (ads) ads->HideBannerAd();
    ShowAd();
    // A finished play-through (or an earlier launch) lets the player skip the measuring.
    if (ads && ads->firstSessionPlayed() && skipBtn) skipBtn->SetActive(true);
    // The grid's marks come locked from the scene; an unlocked dress must not look locked.
    InitializeDressArray();
    ShowChosenDress();
    GoogleAnalytics::LogScreenView(world(), kScreenName);
}

void SelectionScreenPanel::ShowAd() {
    if (AdvertisementManager* ads = AdvertisementManager::Instance(world())) ads->ShowAd(eAdsLoop::MAINMENU);
}

void SelectionScreenPanel::SkipBtnClicked() {
    log().Log("Skip button");
    if (SoundManager* sound = Singleton<SoundManager>::Instance(world())) sound->StopInGameLoop();
    if (GameNavigationController* nav = GameNavigationController::Instance(world()))
        nav->PushPanel(GameState::DressSelection);
}

void SelectionScreenPanel::Describe(engine::Describer& d) {
    DescribeMethods(d);
    DressGridPanel::Describe(d);
}

}  // namespace game
