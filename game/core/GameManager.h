#pragma once
// The play-through's choices and counters carried from one step panel to the next, the four
// item catalogues of the run, and the two persisted flags (rated; consent to ads and analytics).
// Lives on a node tagged "GameManager" for the whole run; one found in a later scene destroys
// itself. Reached as Singleton<GameManager>::Instance(world).
#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "game/core/ItemDictionary.h"
#include "game/core/Player.h"
#include "game/core/Singleton.h"

namespace game {

class GameManager final : public Singleton<GameManager> {
public:
    static constexpr std::string_view kTypeName = "GameManager";
    std::string_view TypeName() const override { return kTypeName; }

    template <class D>
    static constexpr void DescribeMethods(D& d) {
        d.Method("PauseGame", engine::Fn<&GameManager::PauseGame>);
        d.Method("UnPauseGame", engine::Fn<&GameManager::UnPauseGame>);
        d.Method("OnAnalyticsComponentEnable", engine::Fn<&GameManager::OnAnalyticsComponentEnable>);
        d.Method("OnAnalyticsComponentDisable", engine::Fn<&GameManager::OnAnalyticsComponentDisable>);
        d.Method("ScheduleLocalNotification", engine::Fn<&GameManager::ScheduleLocalNotification>);
        d.Method("ShowMoreApps", engine::Fn<&GameManager::ShowMoreApps>);
        d.Method("RemoveDuplicate", engine::Fn<&GameManager::RemoveDuplicate>);
    }

    // Preference keys of the persisted flags (integers 1 / 0, absent = 0).
    static constexpr std::string_view GAME_RATED = "GAME_RATED";
    static constexpr std::string_view ADS_ENABLED = "ADS_ENABLED";

    engine::Ref<Player> player;
    int stichingThreadIndex = 0;
    int dressSelectionIndex = 0;
    int isLeftPins = 0;
    int isTopPins = 0;
    int isRightPins = 0;
    int isBottomPins = 0;
    int pinsCounter = 0;
    bool IsGameOver = false;
    // Set by the stitching screen's refresh: the seam it starts is sewn again, not a dress's first.
    bool isSeamRetry = false;
    std::string dressIndex;
    std::string shoesIndex;     // empty: none chosen
    std::string necklessIndex;  // empty: none chosen
    std::string crownIndex;     // empty: none chosen
    bool isPaused = false;
    bool isSoundPaused = false;
    ItemDictionary dressDictionary;
    ItemDictionary shoesDictionary;
    ItemDictionary necklessDictionary;
    ItemDictionary crownsDictionary;
    bool isRate = false;
    engine::Ref<engine::Node> _analytics;
    engine::Ref<engine::Node> _adsManager;

    // Game time stops and resumes (resume is always to time scale 1).
    void PauseGame();
    void UnPauseGame();

    bool Game_Rated() const;
    void SetGame_Rated(bool value);
    bool Ads_Enabled() const;
    void SetAds_Enabled(bool value);

    // The analytics client component, then the wrapper, on the _analytics node.
    void OnAnalyticsComponentEnable();
    void OnAnalyticsComponentDisable();

    // One reminder 8 hours ahead (kept out of the night, Reminders.h) with a message picked at random.
    void ScheduleLocalNotification();
    // The maker's other games, behind the grown-ups' gate; without a link in the settings there
    // is nothing to show, and the screens hide their more-games buttons (HasMoreApps).
    void ShowMoreApps();
    bool HasMoreApps();

protected:
    void Awake() override;
    void OnDestroy() override;
    void Describe(engine::Describer& d) override;

private:
    void SetAnalyticsComponentsEnabled(bool enabled);
    void RemoveDuplicate() { node().Destroy(); }
};

}  // namespace game
