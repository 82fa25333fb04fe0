#include "game/core/GameManager.h"

#include <array>

#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/services/Clock.h"
#include "engine/services/Platform.h"
#include "engine/services/PrefsStore.h"
#include "engine/services/Random.h"
#include "engine/services/Translate.h"
#include "game/core/DataProvider.h"
#include "game/core/DuplicateRemoval.h"
#include "game/core/Player.h"
#include "game/core/Reminders.h"
#include "game/menus/GameSettings.h"
#include "game/menus/GrownUpsGate.h"
#include "game/services/AnalyticsClientComponent.h"
#include "game/services/GoogleAnalytics.h"

namespace game {
namespace {

constexpr std::string_view kTag = "GameManager";
constexpr std::int64_t kReminderDelaySeconds = 8 * 3600;
constexpr std::array<const char*, 3> kReminderMessages = {
    engine::TrLater("Play Velmira to show your creativity"),
    engine::TrLater("New categories waiting just for you, play Velmira now!"),
    engine::TrLater("Select from range of colors. Play Velmira now!"),
};
// The scheduler's first small-icon kind.
constexpr std::string_view kBellIcon = "bell";

}  // namespace

void GameManager::Awake() {
    // A game manager from an earlier scene is already alive: this one resets the survivor's
    // mute state and builds its own maps like any other, then goes.
    const bool duplicate = world().FindAllWithTag(kTag).size() >= 2;
    if (!duplicate) node().dontDestroyOnLoad = true;
    if (GameManager* instance = Instance(world())) instance->isSoundPaused = false;
    // The volume is not kept between runs: with the mute flag reset, the sound is on, so the flag
    // and what plays agree from the first frame.
    engine::AudioSource::SetListenerVolume(world(), 1);

    engine::PrefsStore& prefs = *services().prefs;
    dressDictionary = DataProvider::GetDressDictionary(prefs);
    shoesDictionary = DataProvider::GetShoesDictionary(prefs);
    necklessDictionary = DataProvider::GetNecklessDictionary(prefs);
    crownsDictionary = DataProvider::GetCrownsDictionary(prefs);

    if (duplicate) RemoveDuplicateNode<&GameManager::RemoveDuplicate>(*this);
}

// Replaces the base version, which sets the quitting flag unconditionally; with that one, a
// leaving duplicate would make Instance return null for the rest of the World's life.
void GameManager::OnDestroy() {
    // A duplicate leaving while the first game manager lives does not mean the run is over.
    if (world().FindAllWithTag(kTag).empty()) SetApplicationIsQuitting(world(), true);
}

// Pauses are not counted: one UnPauseGame undoes any number of PauseGame calls.
void GameManager::PauseGame() {
    isPaused = true;
    world().time().timeScale = 0;
}

void GameManager::UnPauseGame() {
    isPaused = false;
    world().time().timeScale = 1;
}

bool GameManager::Game_Rated() const {
    return services().prefs->GetInt(GAME_RATED, 0) != 0;
}

void GameManager::SetGame_Rated(bool value) {
    services().prefs->SetInt(GAME_RATED, value ? 1 : 0);
}

bool GameManager::Ads_Enabled() const {
    return services().prefs->GetInt(ADS_ENABLED, 0) != 0;
}

void GameManager::SetAds_Enabled(bool value) {
    services().prefs->SetInt(ADS_ENABLED, value ? 1 : 0);
}

void GameManager::OnAnalyticsComponentEnable() {
    SetAnalyticsComponentsEnabled(true);
}

void GameManager::OnAnalyticsComponentDisable() {
    SetAnalyticsComponentsEnabled(false);
}

void GameManager::SetAnalyticsComponentsEnabled(bool enabled) {
    engine::Node* analytics = _analytics.get();
    if (!analytics) {
        log().Error("GameManager: no analytics node is set");
        return;
    }
    // Each component is looked up separately, so a node carrying just one of them still has that
    // one switched.
    if (auto* client = analytics->GetComponent<AnalyticsClientComponent>()) client->SetEnabled(enabled);
    if (auto* wrapper = analytics->GetComponent<GoogleAnalytics>()) wrapper->SetEnabled(enabled);
}

void GameManager::ScheduleLocalNotification() {
    const int pick = services().random->Range(0, static_cast<int>(kReminderMessages.size()));
    engine::Notification n;
    n.due = DaytimeReminder(engine::LocalTime{services().clock->Now().seconds + kReminderDelaySeconds});
    n.title = "Velmira";
    n.message = engine::Tr(kReminderMessages[static_cast<std::size_t>(pick)]);
    n.smallIconColor = {0.0f, 0.6f, 1.0f, 1.0f};
    n.kind = std::string(kBellIcon);
    services().notifications->Schedule(n);
}

void GameManager::Describe(engine::Describer& d) {
    d.Field("player", player);
    d.Field("stichingThreadIndex", stichingThreadIndex);
    d.Field("dressSelectionIndex", dressSelectionIndex);
    d.Field("isLeftPins", isLeftPins);
    d.Field("isTopPins", isTopPins);
    d.Field("isRightPins", isRightPins);
    d.Field("isBottomPins", isBottomPins);
    d.Field("pinsCounter", pinsCounter);
    d.Field("IsGameOver", IsGameOver);
    d.Field("isSeamRetry", isSeamRetry);
    d.Field("dressIndex", dressIndex);
    d.Field("shoesIndex", shoesIndex);
    d.Field("necklessIndex", necklessIndex);
    d.Field("crownIndex", crownIndex);
    d.Field("isPaused", isPaused);
    d.Field("isSoundPaused", isSoundPaused);
    d.Field("dressDictionary", dressDictionary);
    d.Field("shoesDictionary", shoesDictionary);
    d.Field("necklessDictionary", necklessDictionary);
    d.Field("crownsDictionary", crownsDictionary);
    d.Field("isRate", isRate);
    d.Field("_analytics", _analytics);
    d.Field("_adsManager", _adsManager);
    d.fields().emplace("Game_Rated", [this] { return nlohmann::json(Game_Rated()); });
    d.fields().emplace("Ads_Enabled", [this] { return nlohmann::json(Ads_Enabled()); });
    DescribeMethods(d);
}

namespace {

std::string MoreAppsLink(engine::World& world) {
    GameSettings* settings = Singleton<GameSettings>::Instance(world);
    return settings ? settings->moreGamesLink() : std::string();
}

}  // namespace

void GameManager::ShowMoreApps() {
    GrownUpsGate::OpenLink(world(), "more games", MoreAppsLink(world()));
}

bool GameManager::HasMoreApps() {
    return !MoreAppsLink(world()).empty();
}

}  // namespace game
