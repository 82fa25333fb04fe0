#include "game/menus/MainMenuPanel.h"

#include "engine/core/Node.h"
#include "engine/services/Log.h"
#include "game/core/GameManager.h"
#include "game/menus/MenuCalls.h"
#include "game/services/AdvertisementManager.h"
#include "game/services/GoogleAnalytics.h"

namespace game {

void MainMenuPanel::Start() {
    GameManager* gm = Singleton<GameManager>::Instance(world());
    if (gm && !gm->Ads_Enabled())
        if (GameNavigationController* nav = menus::Navigation(world(), kTypeName))
            nav->PushPanel(GameState::GDPRConsentPopup);
    if (AdvertisementManager* ads = AdvertisementManager::Instance(world())) ads->HideBannerAd();
    ShowSoundFace(menus::SoundIsOn(world()));
    if (moreGamesButton && gm && !gm->HasMoreApps()) moreGamesButton->SetActive(false);
    GoogleAnalytics::LogScreenView(world(), kScreenName);
}

void MainMenuPanel::ShowSoundFace(bool on) {
    // Either face may be unset in the scene; isPressed is still updated, so the button keeps
    // toggling.
    if (soundOff) soundOff->SetActive(!on);
    if (soundOn) soundOn->SetActive(on);
    isPressed = on;
}

void MainMenuPanel::OnPlayButtonClicked() {
    menus::PlayClick(world());
    if (auto* nav = menus::Navigation(world(), kTypeName)) nav->PushPanel(GameState::SelectionScene);
}

void MainMenuPanel::OnPrivacyPolicyButtonClicked() {
    menus::PlayClick(world());
    if (auto* nav = menus::Navigation(world(), kTypeName)) nav->PushPanel(GameState::PrivacyPolicy);
}

void MainMenuPanel::OnSoundButtonClickecd() {
    const bool turnOn = !isPressed;
    menus::SetSound(world(), turnOn);
    menus::PlayClick(world());
    ShowSoundFace(turnOn);
}

void MainMenuPanel::OnFeedBackClicked() {
    menus::PlayClick(world());
    if (auto* nav = menus::Navigation(world(), kTypeName)) nav->PushPanel(GameState::RateUsPopUp);
}

void MainMenuPanel::OnDailybonusClicked() {
    menus::PlayClick(world());
    if (auto* nav = menus::Navigation(world(), kTypeName)) nav->PushPanel(GameState::DailyBonusPopup);
}

void MainMenuPanel::OnMoreGamesButtonClicked() {
    menus::PlayClick(world());
    if (GameManager* gm = Singleton<GameManager>::Instance(world())) gm->ShowMoreApps();
}

void MainMenuPanel::OnOpenClicked(std::string_view state) {
    const std::optional<GameState> opened = ParseGameState(state);
    if (!opened) {
        log().Warning("MainMenuPanel: no screen " + engine::Quoted(state) + " to open");
        return;
    }
    menus::PlayClick(world());
    if (auto* nav = menus::Navigation(world(), kTypeName)) nav->PushPanel(*opened);
}

void MainMenuPanel::Describe(engine::Describer& d) {
    d.Field("soundOn", soundOn);
    d.Field("soundOff", soundOff);
    d.Field("moreGamesButton", moreGamesButton);
    d.Field("isPressed", isPressed);
    DescribeMethods(d);
    BasePanel::Describe(d);
}

}  // namespace game
