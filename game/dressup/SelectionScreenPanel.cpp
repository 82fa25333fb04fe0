#include "game/dressup/SelectionScreenPanel.h"

#include "engine/core/Node.h"
#include "engine/ui/Widget.h"
#include "game/services/AdvertisementManager.h"
#include "game/services/GoogleAnalytics.h"

namespace game {

void SelectionScreenPanel::Start() {
    AdvertisementManager* ads = AdvertisementManager::Instance(world());
    if (ads) ads->HideBannerAd();
    ShowAd();
    // A finished play-through (or an earlier launch) lets the player skip the measuring.
    if (ads && ads->firstSessionPlayed() && skipBtn) skipBtn->SetActive(true);
    GoogleAnalytics::LogScreenView(world(), kScreenName);
}

void SelectionScreenPanel::ShowAd() {
    if (AdvertisementManager* ads = AdvertisementManager::Instance(world())) ads->ShowAd(eAdsLoop::MAINMENU);
}

void SelectionScreenPanel::Describe(engine::Describer& d) {
    d.Field("skipBtn", skipBtn);
    d.Field("dressOnScreen", dressOnScreen);
    d.Field("dressInGrid", dressInGrid);
    DescribeMethods(d);
    BasePanel::Describe(d);
}

}  // namespace game
