#include <gtest/gtest.h>

#include "engine/ui/Widget.h"
#include "game/menus/GameSettings.h"
#include "game/menus/MainMenuPanel.h"
#include "game/menus/RateScript.h"
#include "scene/ScreenTable.h"
#include "tests/scene/menus/MenuFixture.h"

namespace menustest {
namespace {

class MainMenuTest : public MenuTest {
protected:
    void SetUp() override { LaunchAndAgree(); }
    // Dereferences the created panel unchecked, so it may be called only while a copy of the main
    // menu exists.
    game::MainMenuPanel& menu() { return *Panel<game::MainMenuPanel>(GameState::MainMenu); }
    // Which face the sound button shows: "on", "off", or something broken.
    std::string Face() {
        // Checks the whole parent chain, so a face under a hidden parent counts as not shown.
        // Exactly one face must be visible to give "on" or "off".
        const bool on = menu().soundOn->activeInHierarchy(), off = menu().soundOff->activeInHierarchy();
        return on && !off ? "on" : off && !on ? "off" : "both or neither";
    }
};

TEST_F(MainMenuTest, TheSoundButtonChangesTheVolumeBeforeItsClick) {
    EXPECT_EQ(Face(), "on");
    // Drops the sounds of the launch and the consent dialog, so that ClickVolumes below sees just
    // the two taps.
    audio.plays.clear();
    Click("OnSoundButtonClickecd");
    EXPECT_EQ(audio.master, 0);
    EXPECT_EQ(Face(), "off");
    Click("OnSoundButtonClickecd");
    EXPECT_EQ(audio.master, 1);
    EXPECT_EQ(Face(), "on");
    // Muting is silent, and turning the sound on is heard.
    EXPECT_EQ(ClickVolumes(), (std::vector<float>{0, 1}));
}

TEST_F(MainMenuTest, TheFacesFollowTheVolumeEachTimeTheMenuIsShownAfresh) {
    // Changes the volume without the button, so the menu can show the right face only by reading
    // the volume when it is built again.
    audio.SetMasterVolume(0);
    nav().PopMenuToState(GameState::MainMenu);
    driver->Frames(1);
    EXPECT_EQ(Face(), "off");
    Click("OnSoundButtonClickecd");  // one tap turns it back on
    EXPECT_EQ(audio.master, 1);
    EXPECT_EQ(Face(), "on");
}

TEST_F(MainMenuTest, ThePrivacyNoticeOpensOverTheMenuAndItsOkButtonReturns) {
    const engine::Ref<game::BasePanel> before = Copy(GameState::MainMenu);
    Click("OnPrivacyPolicyButtonClicked");
    EXPECT_EQ(Stack(), (Names{"GDPRConsentPopup", "MainMenu", "PrivacyPolicy"}));
    EXPECT_TRUE(Unreachable("OnPlayButtonClicked"));  // the notice covers the menu
    Click("OnOkButtonClicked");
    EXPECT_EQ(Stack(), (Names{"GDPRConsentPopup", "MainMenu"}));
    EXPECT_TRUE(before);
    // The reference taken before the click still holds and points to the current copy, so the menu
    // was kept under the notice and not rebuilt.
    EXPECT_EQ(Copy(GameState::MainMenu), before.get());
}

TEST_F(MainMenuTest, PlayLeadsToTheSelectionScreenAndEveryButtonClicks) {
    const std::size_t clicks = ClickVolumes().size();
    Click("OnMoreGamesButtonClicked");
    EXPECT_EQ(Stack(), (Names{"GDPRConsentPopup", "MainMenu", "GrownUpsGatePopup"}));
    EXPECT_EQ(ClickVolumes().size(), clicks + 1);
    Click("OnCloseClicked");
    Click("OnPlayButtonClicked");
    EXPECT_EQ(Stack(), (Names{"GDPRConsentPopup", "MainMenu", "SelectionScene"}));
    EXPECT_EQ(ClickVolumes().size(), clicks + 3);
}

// Each screen the table puts on the menu opens from its own button, tapped as a finger would
// (shown, uncovered, bound to that screen's state), and its careful answer brings her back to the
// menu.
TEST_F(MainMenuTest, EveryMenuButtonOfTheTableOpensItsScreenAndItsAnswerComesBack) {
    int buttons = 0;
    for (const auto& screen : scene::Screens()) {
        if (!screen.menuButton) continue;
        ++buttons;
        const std::string state = game::GameStateName(screen.state);
        Click("OnOpenClicked", state);
        driver->Frames(1);
        EXPECT_EQ(Stack(), (Names{"GDPRConsentPopup", "MainMenu", state}));
        ASSERT_FALSE(screen.carefulAnswer.empty()) << state << " has no way back a careful child takes";
        const nlohmann::json answer = driver->Execute(screen.carefulAnswer);
        ASSERT_TRUE(answer["ok"].get<bool>()) << state << ": " << answer.dump();
        driver->Wait(1);
        EXPECT_EQ(Stack(), (Names{"GDPRConsentPopup", "MainMenu"})) << state;
    }
    EXPECT_GE(buttons, 1);
}

TEST_F(MainMenuTest, TheDailyBonusButtonOpensTheOverviewOverTheMenu) {
    const std::size_t clicks = ClickVolumes().size();
    const engine::Ref<game::BasePanel> menu = Copy(GameState::MainMenu);
    Click("OnDailybonusClicked");
    EXPECT_EQ(Stack(), (Names{"GDPRConsentPopup", "MainMenu", "DailyBonusPopup"}));
    EXPECT_EQ(Copy(GameState::MainMenu), menu.get());  // still alive under the pop-up
    EXPECT_EQ(ClickVolumes().size(), clicks + 1);
}

class RateUsTest : public MainMenuTest {
protected:
    void SetUp() override {
        MainMenuTest::SetUp();
        Click("OnFeedBackClicked");
        ASSERT_EQ(Stack(), (Names{"GDPRConsentPopup", "MainMenu", "RateUsPopUp"}));
    }
    // Draws the row as text, one character per star in child order: '*' for the full texture, 'o'
    // for the empty one, '?' for anything else, including no texture. A rating of three reads
    // "***oo".
    std::string Stars() {
        std::string looks;
        auto* rate = Panel<game::RateScript>(GameState::RateUsPopUp);
        for (const auto& star : rate->starsRoot->children()) {
            const auto& texture = star->GetComponent<engine::TextureWidget>()->texture();
            const std::string path = texture ? texture->path : "";
            looks += path == rate->fullStar->path ? '*' : path == rate->emptyStar->path ? 'o' : '?';
        }
        return looks;
    }
    game::GameSettings& settings() { return *game::Singleton<game::GameSettings>::Instance(*world); }
};

TEST_F(RateUsTest, FiveStarsNamedByTheirNumbersFillUpToTheOneTapped) {
    Names names;
    for (const auto& star : Panel<game::RateScript>(GameState::RateUsPopUp)->starsRoot->children())
        names.push_back(star->name());
    EXPECT_EQ(names, (Names{"1", "2", "3", "4", "5"}));
    EXPECT_EQ(Stars(), "ooooo");
    Click("btnStarClicked", "5");
    EXPECT_EQ(Stars(), "*****");
    // Tapping a lower star after a higher one must also empty the stars beyond it, here the fourth
    // and fifth.
    Click("btnStarClicked", "3");
    EXPECT_EQ(Stars(), "***oo");
}

TEST_F(RateUsTest, RatingWithOneStarRemembersItAndOpensTheStorePage) {
    const std::size_t clicks = ClickVolumes().size();
    Click("btnStarClicked", "1");
    Click("btnRate");
    EXPECT_EQ(PrefInt("GAME_RATED"), 1);
    EXPECT_TRUE(gm().Game_Rated());
    EXPECT_EQ(ClickVolumes().size(), clicks);  // none of the pop-up's buttons clicks
    AnswerGate(true);
    ASSERT_FALSE(settings().rateUsURL().empty());
    EXPECT_EQ(null.urls.opened, Names{settings().rateUsURL()});
    EXPECT_EQ(settings().rateUsURL().rfind(settings().values().storePageLink, 0), 0u);
    EXPECT_EQ(Stack(), (Names{"GDPRConsentPopup", "MainMenu"}));
}

TEST_F(RateUsTest, NotNowReportsAndCloses) {
    Click("btnNotNow");
    EXPECT_EQ(analytics.reports().back(), AnalyticsReport::Event("Feedback", "Not Now", "No Feedback", 0));
    EXPECT_EQ(Stack(), (Names{"GDPRConsentPopup", "MainMenu"}));
    // PrefInt gives nullopt only for a key that is not in the store, so this tells a rating never
    // written from one stored as 0.
    EXPECT_EQ(PrefInt("GAME_RATED"), std::nullopt);
    EXPECT_TRUE(null.urls.opened.empty());
}

TEST_F(RateUsTest, TheMailButtonOpensAFeedbackMailAndThePopupStays) {
    Click("SendEmail");
    AnswerGate(true);
    ASSERT_EQ(null.urls.opened.size(), 1u);
    const std::string& link = null.urls.opened.front();
    EXPECT_EQ(link.rfind("mailto:" + settings().feedbackAddress() + "?subject=Deficiencies%20in%20Velmira&body=", 0),
              0u)
        << link;
    EXPECT_TRUE(link.ends_with("%0a")) << link;
    EXPECT_EQ(link.find('+'), std::string::npos);
    EXPECT_EQ(Stack().back(), "RateUsPopUp");
}

// Without a settings file the links are empty: rating is still remembered, nothing is opened.
class RateUsWithoutSettingsTest : public RateUsTest {
protected:
    void SetUp() override {
        // Set before the base SetUp, because the launch in there passes this path to the world.
        // The folder name is distinctive so that the test can find it in the error log.
        settingsFile = std::filesystem::path(VELMIRA_BINARY_DIR) / "no-such-folder" / "settings.json";
        RateUsTest::SetUp();
    }
};

TEST_F(RateUsWithoutSettingsTest, LinksAreEmptyAndOpenNothing) {
    EXPECT_TRUE(null.log.Contains(engine::LogLevel::Error, "no-such-folder")) << null.log.Text();
    Click("SendEmail");
    Click("btnRate");
    EXPECT_TRUE(null.urls.opened.empty());
    EXPECT_EQ(Stack(), (Names{"GDPRConsentPopup", "MainMenu"})) << "no gate for a link that is not there";
    EXPECT_EQ(PrefInt("GAME_RATED"), 1);
}

}  // namespace
}  // namespace menustest
