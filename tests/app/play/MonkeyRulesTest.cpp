// The monkey's rules on the start scene, each broken on purpose the way a fault would break it:
// the rule must name it, and a game that keeps them all passes.
#include "app/play/MonkeyRules.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <optional>
#include <string>

#include "engine/services/PrefsStore.h"
#include "game/menus/GrownUpsGate.h"
#include "scene/Art.h"
#include "tests/platform/TempFolder.h"
#include "tests/scene/SceneFixture.h"

namespace scenetest {
namespace {

class MonkeyRulesTest : public DrivenSceneTest {
public:
    // What the faults of the table reach for.
    using SceneTest::Frames;
    using SceneTest::nav;
    using SceneTest::null;
    using SceneTest::Seconds;
    using SceneTest::world;

    using DrivenSceneTest::driver;
    using DrivenSceneTest::Ok;

    velmira_test::TempFolder folder;
    std::optional<play::MonkeyRules> rules;

    // Opens the grown-ups' gate for a link and types its sum plus `offset`.
    void TypeAtGate(int offset) {
        game::GrownUpsGate::OpenLink(*world, "more games", "https://more.example/");
        Ok(driver->Frames(1));
        const int sum = Value("GrownUpsGate.first").get<int>() + Value("GrownUpsGate.second").get<int>() + offset;
        for (const char digit : std::to_string(sum)) Ok(driver->Click("OnDigitClicked", std::string(1, digit)));
    }

    std::filesystem::path PrefsFile() const { return folder.path() / "prefs.json"; }
    // Writes the store's file with the store itself saved (nothing left unsaved).
    void WriteFile(const std::string& text) {
        null.prefs.Save();
        std::ofstream(PrefsFile(), std::ios::binary | std::ios::trunc) << text;
    }

protected:
    void SetUp() override {
        DrivenSceneTest::SetUp();
        rules.emplace(
            *world, [this] { return null.log.TakeNew(); }, PrefsFile());
        // As the monkey plays: the rules look at the gate after every frame.
        engine::Driver::Hooks hooks;
        hooks.step = [this](double seconds) {
            world->Step(seconds);
            rules->AfterFrame();
        };
        driver = std::make_unique<engine::Driver>(*world, hooks);
        Frames(1);
        ASSERT_EQ(rules->Check(), std::nullopt);
    }
};

struct Fault {
    const char* name;
    std::function<void(MonkeyRulesTest&)> cause;
    const char* rule;  // nullptr: every rule holds
};

class MonkeyRuleBroken : public MonkeyRulesTest, public testing::WithParamInterface<Fault> {};

TEST_P(MonkeyRuleBroken, IsNamed) {
    GetParam().cause(*this);
    Frames(1);
    const std::optional<play::BrokenRule> broken = rules->Check();
    if (!GetParam().rule) {
        EXPECT_EQ(broken, std::nullopt) << broken->rule << ": " << broken->detail;
        return;
    }
    ASSERT_NE(broken, std::nullopt);
    EXPECT_EQ(broken->rule, GetParam().rule) << broken->detail;
}

INSTANTIATE_TEST_SUITE_P(
    Faults, MonkeyRuleBroken,
    testing::Values(
        Fault{"None", [](MonkeyRulesTest& t) { t.WriteFile(t.null.prefs.Serialize()); }, nullptr},
        Fault{"QuitByItself", [](MonkeyRulesTest& t) { t.world->RequestQuit(); }, "alive"},
        Fault{"EmptyStack", [](MonkeyRulesTest& t) { t.nav().PurgeNavigationStack(); }, "stack"},
        Fault{"TopHidden", [](MonkeyRulesTest& t) { t.nav().HideMenuAtState(game::GameState::MainMenu); }, "shown"},
        Fault{"UnlistedScreenUp", [](MonkeyRulesTest& t) { t.nav().ShowMenuAtState(game::GameState::PrivacyPolicy); },
              "shown"},
        Fault{"CoveredFor31Seconds",
              [](MonkeyRulesTest& t) {
                  scene::TouchBlocker(t.world->CreateNode("Cover"), {.depth = 100000});
                  t.Seconds(31);
              },
              "touchable"},
        Fault{"ErrorLine", [](MonkeyRulesTest& t) { t.world->log().Error("a fault"); }, "no errors"},
        Fault{"PrefsFileTorn", [](MonkeyRulesTest& t) { t.WriteFile("{\"format\":"); }, "prefs"},
        Fault{"PrefsFileBehind",
              [](MonkeyRulesTest& t) {
                  t.WriteFile(t.null.prefs.Serialize());
                  t.Frames(1);
                  ASSERT_EQ(t.rules->Check(), std::nullopt);
                  // Consent taken back in memory and saved, but the file on disk is the old one.
                  engine::PrefsStore older;
                  older.SetInt("ADS_ENABLED", 1);
                  t.null.prefs.SetInt("ADS_ENABLED", 0);
                  t.WriteFile(older.Serialize());
              },
              "prefs"},
        // Something leaves the game: behind the gate's right answer it may, once.
        Fault{"LeavesBehindTheRightAnswer",
              [](MonkeyRulesTest& t) {
                  t.TypeAtGate(0);
                  MonkeyRulesTest::Ok(t.driver->Click("OnAnswerClicked"));
                  t.rules->Leaving("link https://more.example/");
              },
              nullptr},
        Fault{"LeavesWithNoGate", [](MonkeyRulesTest& t) { t.rules->Leaving("share /tmp/Velmira.png"); }, "gate"},
        Fault{"LeavesPastAWrongAnswer",
              [](MonkeyRulesTest& t) {
                  t.TypeAtGate(1);
                  t.rules->Leaving("link https://more.example/");
              },
              "gate"},
        Fault{"LeavesTwiceOnOneAnswer",
              [](MonkeyRulesTest& t) {
                  t.TypeAtGate(0);
                  MonkeyRulesTest::Ok(t.driver->Click("OnAnswerClicked"));
                  t.rules->Leaving("link https://more.example/");
                  t.rules->Leaving("link mailto:feedback@example.com");
              },
              "gate"},
        Fault{"LeavesLongAfterTheAnswer",
              [](MonkeyRulesTest& t) {
                  t.TypeAtGate(0);
                  MonkeyRulesTest::Ok(t.driver->Click("OnAnswerClicked"));
                  MonkeyRulesTest::Ok(t.driver->Wait(1));
                  t.rules->Leaving("share /tmp/Velmira.png");
              },
              "gate"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace scenetest
