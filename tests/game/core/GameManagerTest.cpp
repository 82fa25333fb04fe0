#include <gtest/gtest.h>

#include "engine/services/Clock.h"
#include "game/core/GameManager.h"
#include "game/menus/SoundManager.h"
#include "game/services/AnalyticsClientComponent.h"
#include "game/services/GoogleAnalytics.h"
#include "tests/game/GameFixture.h"

namespace gametest {
namespace {

using game::GameManager;
using game::Singleton;

class GameManagerTest : public GameTest {
protected:
    // The tag is set before the component is added, so it is already in place for whatever runs on
    // creation. The node name only tells several managers apart.
    GameManager& AddGameManager(const std::string& name = "GameManager") {
        engine::Node& node = world->CreateNode(name);
        node.tag = "GameManager";
        return node.AddComponent<GameManager>();
    }
};

TEST_F(GameManagerTest, PersistedFlagsAreIntegersThatSurviveARestart) {
    GameManager& gm = AddGameManager();
    EXPECT_FALSE(gm.Ads_Enabled());
    EXPECT_FALSE(gm.Game_Rated());
    gm.SetAds_Enabled(true);
    gm.SetGame_Rated(true);
    // The default of -1 tells a missing key from a stored 0, which matters below, where switching
    // off must write 0 and not just drop the key.
    EXPECT_EQ(null.prefs.GetInt("ADS_ENABLED", -1), 1);
    EXPECT_EQ(null.prefs.GetInt("GAME_RATED", -1), 1);
    // Restart destroys the World that owns gm, so the reference is dead from here on and a new
    // manager is needed.
    Restart();
    GameManager& next = AddGameManager();
    EXPECT_TRUE(next.Ads_Enabled());
    EXPECT_TRUE(next.Game_Rated());
    next.SetAds_Enabled(false);
    EXPECT_EQ(null.prefs.GetInt("ADS_ENABLED", -1), 0);
    EXPECT_FALSE(next.Ads_Enabled());
}

TEST_F(GameManagerTest, FillsTheFourCataloguesWhenCreated) {
    // No frame is stepped here: adding the component must fill the dictionaries and write the
    // locks by itself.
    GameManager& gm = AddGameManager();
    EXPECT_EQ(gm.dressDictionary.size(), 9u);
    EXPECT_EQ(gm.shoesDictionary.size(), 9u);
    EXPECT_EQ(gm.necklessDictionary.size(), 8u);
    EXPECT_EQ(gm.crownsDictionary.size(), 10u);
    EXPECT_EQ(PrefString("0_Dress1"), "False");
    EXPECT_EQ(PrefString("8_Dress9"), "True");
}

TEST_F(GameManagerTest, ADuplicateDestroysItselfAndResetsTheSurvivorsMuteState) {
    GameManager& first = AddGameManager("First");
    first.isSoundPaused = true;
    first.dressSelectionIndex = 4;
    // A Ref is needed because the second manager is gone after the next frame. It then tests
    // false, where a plain reference would dangle.
    engine::Ref<GameManager> second = &AddGameManager("Second");
    Frames(1);
    EXPECT_FALSE(second);
    // The duplicate clears the mute flag of the surviving manager on its way out, but leaves other
    // state such as the selected dress as it was.
    EXPECT_FALSE(first.isSoundPaused);
    EXPECT_EQ(first.dressSelectionIndex, 4);
    EXPECT_TRUE(first.node().dontDestroyOnLoad);
    EXPECT_EQ(Singleton<GameManager>::Instance(*world), &first);
}

TEST_F(GameManagerTest, PauseStopsGameTimeAndResumeAlwaysGoesBackToOne) {
    GameManager& gm = AddGameManager();
    // Starting from 0.5 shows that resuming sets the scale to 1 and does not bring back the scale
    // from before the pause.
    world->time().timeScale = 0.5f;
    gm.PauseGame();
    EXPECT_TRUE(gm.isPaused);
    const double before = world->time().time;
    Frames(10);
    // Exact comparison works for these doubles because a paused frame adds nothing at all to the
    // time.
    EXPECT_EQ(world->time().time, before);
    gm.UnPauseGame();
    EXPECT_FALSE(gm.isPaused);
    EXPECT_EQ(world->time().timeScale, 1.0f);
}

TEST_F(GameManagerTest, TheReminderIsEightHoursAheadWithOneOfThreeMessages) {
    null.clock.Set(engine::CivilTime{2026, 3, 3, 9, 15, 0});
    GameManager& gm = AddGameManager();
    gm.ScheduleLocalNotification();
    ASSERT_EQ(null.notifications.Pending().size(), 1u);
    const engine::Notification n = null.notifications.Pending().front();
    EXPECT_EQ(n.due.seconds - null.clock.Now().seconds, 8 * 3600);
    EXPECT_EQ(n.title, "Velmira");
    EXPECT_TRUE(n.message == "Play Velmira to show your creativity" ||
                n.message == "New categories waiting just for you, play Velmira now!" ||
                n.message == "Select from range of colors. Play Velmira now!")
        << n.message;
    EXPECT_EQ(n.smallIconColor, (engine::Color{0, 0.6f, 1, 1}));
}

// Eight hours after 14:07 is 22:07: the reminder waits for the morning.
TEST_F(GameManagerTest, AnEveningReminderComesAtTenTheNextMorning) {
    null.clock.Set(engine::CivilTime{2026, 3, 3, 14, 7, 9});
    AddGameManager().ScheduleLocalNotification();
    ASSERT_EQ(null.notifications.Pending().size(), 1u);
    EXPECT_EQ(engine::TimeText(null.notifications.Pending().front().due), "2026-03-04 10:00:00");
}

TEST_F(GameManagerTest, AnalyticsSwitchTurnsTheClientOnAndOff) {
    GameManager& gm = AddGameManager();
    engine::Node& node = world->CreateNode("Analytics");
    auto& client = node.AddComponent<game::AnalyticsClientComponent>();
    auto& wrapper = node.AddComponent<game::GoogleAnalytics>();
    wrapper.GAComponent = &client;
    // Both components are switched off before their first frame, so that frame cannot start a
    // session.
    client.SetEnabled(false);
    wrapper.SetEnabled(false);
    gm._analytics = &node;
    Frames(1);
    EXPECT_FALSE(analytics.enabled());

    // The switch must turn on the client and the wrapper together. The frame after it has to run
    // before the screen view is logged, or the session start would not come first in the reports.
    gm.OnAnalyticsComponentEnable();
    Frames(1);  // the wrapper's first frame starts the session
    EXPECT_TRUE(client.enabled() && wrapper.enabled());
    game::GoogleAnalytics::LogScreenView(*world, "MainMenu Screen");
    gm.OnAnalyticsComponentDisable();
    // Logged after the switch went off, so this event must land in the dropped list and not among
    // the reports.
    game::GoogleAnalytics::LogEvent(*world, "GDPR", "GDPR WITHDRAWAL", "Agree", 0);

    using platform::AnalyticsReport;
    EXPECT_EQ(analytics.reports(), (std::vector<AnalyticsReport>{AnalyticsReport::Session("session start"),
                                                                 AnalyticsReport::ScreenView("MainMenu Screen")}));
    EXPECT_EQ(analytics.dropped(),
              (std::vector<AnalyticsReport>{AnalyticsReport::Event("GDPR", "GDPR WITHDRAWAL", "Agree", 0)}));
}

// The singleton base, with the sound manager as its subject.
TEST_F(GameManagerTest, SingletonCreatesAMissingInstanceOnceAndLogsOnlyThen) {
    game::SoundManager* sound = Singleton<game::SoundManager>::Instance(*world);
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->node().name(), "(singleton) game::SoundManager");
    EXPECT_TRUE(sound->node().dontDestroyOnLoad);
    EXPECT_TRUE(
        null.log.Contains("[Singleton] An instance of SoundManager is needed in the scene, so '"
                          "(singleton) game::SoundManager'"));
    null.log.TakeNew();
    EXPECT_EQ(Singleton<game::SoundManager>::Instance(*world), sound);
    EXPECT_TRUE(null.log.TakeNew().empty());
}

TEST_F(GameManagerTest, SingletonUsesTheInstanceAlreadyInTheScene) {
    auto& placed = world->CreateNode("Sound").AddComponent<game::SoundManager>();
    EXPECT_EQ(Singleton<game::SoundManager>::Instance(*world), &placed);
    // The log names the node, "Sound", and not the component type, which proves that the placed
    // instance was found and none was created.
    EXPECT_TRUE(null.log.Contains(engine::LogLevel::Log, "[Singleton] Using instance already created: Sound"));
    null.log.TakeNew();
    EXPECT_EQ(Singleton<game::SoundManager>::Instance(*world), &placed);
    EXPECT_TRUE(null.log.TakeNew().empty());
}

TEST_F(GameManagerTest, SingletonMeetingTwoInstancesReturnsTheFirstWithAnError) {
    auto& a = world->CreateNode("A").AddComponent<game::SoundManager>();
    world->CreateNode("B").AddComponent<game::SoundManager>();
    // The first instance created is returned even though the lookup reports an error, so callers
    // still get a usable pointer.
    EXPECT_EQ(Singleton<game::SoundManager>::Instance(*world), &a);
    EXPECT_TRUE(null.log.Contains(engine::LogLevel::Error,
                                  "[Singleton] Something went really wrong  - there should never be more than 1 "
                                  "singleton! Reopenning the scene might fix it."));
}

TEST_F(GameManagerTest, SingletonRefusesLookupsOnceItsInstanceWasDestroyed) {
    game::SoundManager* sound = Singleton<game::SoundManager>::Instance(*world);
    // One frame lets the instance come alive and the frame after Destroy completes its removal, so
    // the lookup below meets a destroyed instance and not one still waiting to go.
    Frames(1);
    sound->node().Destroy();
    Frames(1);
    EXPECT_EQ(Singleton<game::SoundManager>::Instance(*world), nullptr);
    EXPECT_TRUE(null.log.Contains(engine::LogLevel::Warning,
                                  "[Singleton] Instance 'SoundManager' already destroyed on application quit. "
                                  "Won't create again - returning null."));
    // A new World (the next run, or the next test) starts clean.
    Restart();
    // The refusal belongs to the old World, so the lookup creates an instance again here.
    EXPECT_NE(Singleton<game::SoundManager>::Instance(*world), nullptr);
}

TEST_F(GameManagerTest, TheLastGameManagerGoingMarksTheApplicationQuitting) {
    GameManager& gm = AddGameManager();
    Frames(1);
    // No lookup was made before this, so the manager's own destruction must set the mark. A
    // destroyed duplicate does not set it: in the test above, the survivor can still be looked up
    // afterwards.
    gm.node().Destroy();
    Frames(1);
    EXPECT_EQ(Singleton<GameManager>::Instance(*world), nullptr);
}

}  // namespace
}  // namespace gametest
