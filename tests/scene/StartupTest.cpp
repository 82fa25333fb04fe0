#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/services/Clock.h"
#include "engine/services/PrefsStore.h"
#include "game/core/BaseItem.h"
#include "game/navigation/PanelTemplate.h"
#include "game/services/AdvertisementManager.h"
#include "scene/ScreenTable.h"
#include "tests/scene/SceneFixture.h"

namespace scenetest {
namespace {

using game::GameState;
using Names = std::vector<std::string>;

const Names kFreeKeys = {"0_Dress1", "1_Dress2", "2_Dress3", "3_Dress4", "4_Dress5", "1_1", "2_2", "3_3", "4_4", "5_5"};
const Names kLockedKeys = {"5_Dress6", "6_Dress7", "7_Dress8", "8_Dress9", "6_6", "7_7", "8_8", "9_9", "10_10"};

TEST_F(SceneTest, AFreshInstallationWritesTheLockKeysAndThePlayerKeys) {
    // Read before the launch because the saved VAOpened text must equal this time exactly.
    const std::string now = engine::TimeText(null.clock.Now());
    Launch();
    world->Quit();  // what a headless run leaves in the data folder

    ASSERT_TRUE(null.prefsPersistence->text);
    const auto saved = engine::PrefsStore::Parse(*null.prefsPersistence->text);
    ASSERT_TRUE(saved);
    // Missing keys and values of another type come back as marker texts, so a failed comparison
    // tells the two apart.
    const auto stringAt = [&](const std::string& key) -> std::string {
        const auto it = saved->find(key);
        if (it == saved->end()) return "<absent>";
        const auto* text = std::get_if<std::string>(&it->second);
        return text ? *text : "<not a string>";
    };
    // Gives -1 for a missing key or a value that is not an integer; the expected values are 0 and
    // 2, so neither case can pass by accident.
    const auto intAt = [&](const std::string& key) -> int {
        const auto it = saved->find(key);
        const int* value = it == saved->end() ? nullptr : std::get_if<int>(&it->second);
        return value ? *value : -1;
    };
    for (const std::string& key : kFreeKeys) EXPECT_EQ(stringAt(key), "False") << key;
    for (const std::string& key : kLockedKeys) EXPECT_EQ(stringAt(key), "True") << key;
    EXPECT_EQ(intAt("PlayerScore"), 0);
    EXPECT_EQ(stringAt("IsPlayerScoreSet"), "True");
    EXPECT_EQ(stringAt("VAOpened"), now);
    EXPECT_EQ(intAt("VAIndex"), 2);
}

TEST_F(SceneTest, ASecondStartKeepsAnUnlockMadeInTheFirst) {
    Launch();
    // Only the shoes entry is touched; necklace and crown 6 must come back unlocked through the
    // shared key. Dress 7 stays locked as the control for dress 8.
    gm().shoesDictionary.Find("6")->SetIsLocked(false);
    gm().dressDictionary.Find("8")->SetIsLocked(false);
    Restart();
    EXPECT_FALSE(gm().shoesDictionary.Find("6")->isLocked());
    EXPECT_FALSE(gm().necklessDictionary.Find("6")->isLocked());
    EXPECT_FALSE(gm().crownsDictionary.Find("6")->isLocked());
    EXPECT_FALSE(gm().dressDictionary.Find("8")->isLocked());
    EXPECT_TRUE(gm().dressDictionary.Find("7")->isLocked());
    EXPECT_EQ(PrefString("6_6"), "False");
}

TEST_F(SceneTest, TheControllerRegistersEveryPanelInOrderAndPushesTheConsentPopup) {
    Launch();
    Names expected;
    for (const scene::Screen& screen : scene::Screens())
        expected.push_back("Creating Menu " + game::GameStateName(screen.state));
    ASSERT_GE(expected.size(), 4u);
    EXPECT_EQ(expected.front(), "Creating Menu GDPRConsentPopup");
    EXPECT_EQ(LogLinesStartingWith("Creating Menu "), expected);
    EXPECT_EQ(nav().stack, Names{"GDPRConsentPopup"});
    EXPECT_EQ(nav().GetField("stack"), nlohmann::json::array({"GDPRConsentPopup"}));

    game::BasePanel* consent = nav().CreatedPanel(GameState::GDPRConsentPopup);
    ASSERT_NE(consent, nullptr);
    EXPECT_EQ(consent->state, GameState::GDPRConsentPopup);
    EXPECT_TRUE(consent->node().activeInHierarchy());
    EXPECT_EQ(consent->node().parent(), world->FindWithTag("Camera"));
    // The templates stay hidden and never start.
    for (const auto& panel : nav().panels) {
        EXPECT_FALSE(panel->node().activeInHierarchy());
        EXPECT_NE(dynamic_cast<game::PanelTemplate*>(panel.get()), nullptr);
    }
    EXPECT_EQ(null.log.Count(engine::LogLevel::Error), 0u) << null.log.Text();
}

// The screen table is the one place a screen is declared: a row for every state but ExitPopUp,
// which the game never shows, and a copy built from a row serves that row's state, as a pop-up
// where the row says so, whatever its builder.
TEST_F(SceneTest, EveryStateHasOneRowAndItsCopyCarriesTheRowsStateAndPopupFlag) {
    Launch();
    const std::vector<GameState> states = {
#define STATE_OF(name, number) GameState::name,
        VELMIRA_GAME_STATES(STATE_OF)
#undef STATE_OF
    };
    for (const GameState state : states) {
        const auto rows = std::count_if(scene::Screens().begin(), scene::Screens().end(),
                                        [&](const scene::Screen& s) { return s.state == state; });
        EXPECT_EQ(rows, state == GameState::ExitPopUp ? 0 : 1) << game::GameStateName(state);
    }
    engine::Node& parent = world->CreateNode("Copies");
    for (const scene::Screen& screen : scene::Screens()) {
        engine::Node& root = screen.Factory()(*world, parent);
        const auto* panel = root.GetComponent<game::BasePanel>();
        ASSERT_NE(panel, nullptr) << game::GameStateName(screen.state);
        EXPECT_EQ(panel->state, screen.state) << root.name();
        EXPECT_EQ(panel->isPopup, screen.isPopup) << root.name();
    }
}

TEST_F(SceneTest, ServicesAreInPlaceAndAnalyticsWaitsForConsent) {
    Launch();
    EXPECT_NE(game::AdvertisementManager::Instance(*world), nullptr);
    EXPECT_EQ(game::AdvertisementManager::Instance(*world)->GetField("firstSessionPlayed"), false);
    EXPECT_EQ(gm().GetField("dressSelectionIndex"), 0);
    // The popup is still open at this point, so analytics must be off and must not have recorded
    // even the first screen.
    EXPECT_FALSE(analytics.enabled());
    EXPECT_TRUE(analytics.reports().empty());
    EXPECT_TRUE(gm().node().dontDestroyOnLoad);
    EXPECT_NE(gm().player.get(), nullptr);
}

}  // namespace
}  // namespace scenetest
