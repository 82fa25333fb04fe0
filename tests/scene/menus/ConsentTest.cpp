#include <gtest/gtest.h>

#include "engine/tween/Tween.h"
#include "game/menus/GDPRConsent.h"
#include "game/menus/GDPRConsentWithdrawal.h"
#include "tests/scene/menus/MenuFixture.h"

namespace menustest {
namespace {

engine::TweenScale* ScaleIn(game::GDPRConsent& consent) {
    return consent.panelContainer ? consent.panelContainer->GetComponent<engine::TweenScale>() : nullptr;
}

TEST_F(MenuTest, FirstRunTheDialogScalesInAndBlocksTheGameUntilAgreed) {
    Launch();
    EXPECT_EQ(Stack(), Names{"GDPRConsentPopup"});
    auto* consent = Panel<game::GDPRConsent>(GameState::GDPRConsentPopup);
    ASSERT_NE(consent, nullptr);
    ASSERT_NE(ScaleIn(*consent), nullptr);
    EXPECT_TRUE(ScaleIn(*consent)->enabled());
    EXPECT_FALSE(consent->tick->activeSelf());
    EXPECT_FALSE(analytics.enabled());
    EXPECT_EQ(PrefInt("ADS_ENABLED"), std::nullopt);

    driver->Wait(5);
    EXPECT_EQ(Stack(), Names{"GDPRConsentPopup"});  // no decline, no way round it
    EXPECT_TRUE(Unreachable("OnPlayButtonClicked"));
    EXPECT_TRUE(analytics.reports().empty());
}

TEST_F(MenuTest, AgreeingShowsTheTickReportsAndOneSecondLaterOpensTheMainMenu) {
    Launch();
    auto* consent = Panel<game::GDPRConsent>(GameState::GDPRConsentPopup);
    ASSERT_NE(consent, nullptr);
    driver->Wait(0.1);  // a tap while the dialog is still scaling in
    Click("OnAgree");

    EXPECT_EQ(PrefInt("ADS_ENABLED"), 1);
    EXPECT_EQ(SavedInt("ADS_ENABLED"), 1);  // durable before the game goes on
    EXPECT_TRUE(consent->tick->activeSelf());
    EXPECT_FALSE(ScaleIn(*consent)->enabled());  // stopped where it was
    EXPECT_TRUE(analytics.enabled());
    // The switched-on wrapper starts in the frame of the tap.
    EXPECT_EQ(analytics.reports(),
              (Reports{AnalyticsReport::ScreenView("GDPRConsent Screen"), AnalyticsReport::Session("session start")}));

    driver->Wait(0.85);
    EXPECT_EQ(Stack(), Names{"GDPRConsentPopup"});
    driver->Wait(0.2);
    EXPECT_EQ(Stack(), (Names{"GDPRConsentPopup", "MainMenu"}));
    EXPECT_EQ(analytics.reports().back(), AnalyticsReport::ScreenView("MainMenu Screen"));
    EXPECT_EQ(Copy(GameState::GDPRConsentPopup), nullptr);  // covered by a full screen
}

TEST_F(MenuTest, ALaterRunGoesStraightToTheMainMenuWithoutTheDialog) {
    LaunchAndAgree();
    Restart();
    // The consent panel's first frame pushed the main menu; the dialog never scaled in.
    EXPECT_EQ(Stack(), (Names{"GDPRConsentPopup", "MainMenu"}));
    EXPECT_TRUE(analytics.enabled());
    driver->Frames(1);
    EXPECT_EQ(Copy(GameState::GDPRConsentPopup), nullptr);
    EXPECT_NE(Copy(GameState::MainMenu), nullptr);
    const Reports& reports = analytics.reports();
    EXPECT_EQ(std::count(reports.begin(), reports.end(), AnalyticsReport::ScreenView("GDPRConsent Screen")), 1);
    EXPECT_EQ(std::count(reports.begin(), reports.end(), AnalyticsReport::ScreenView("MainMenu Screen")), 2);
}

TEST_F(MenuTest, WithoutConsentEveryShowingOfTheMainMenuSendsThePlayerBackToTheConsentDialog) {
    LaunchAndAgree();
    gm().SetAds_Enabled(false);  // as if the store lost it
    for (int showing = 0; showing < 2; ++showing) {
        nav().PopMenuToState(GameState::MainMenu);  // the main menu afresh
        driver->Frames(2);
        // The consent state is already at the bottom: the push goes back to it, not on top again.
        EXPECT_EQ(Stack(), Names{"GDPRConsentPopup"});
        auto* consent = Panel<game::GDPRConsent>(GameState::GDPRConsentPopup);
        ASSERT_NE(consent, nullptr);
        EXPECT_TRUE(ScaleIn(*consent)->enabled());  // asking
        Click("OnAgree");
        driver->Wait(1.1);
        ASSERT_EQ(Stack(), (Names{"GDPRConsentPopup", "MainMenu"}));
        gm().SetAds_Enabled(false);
    }
}

// Withdrawal from the settings menu of an in-game screen.
class WithdrawalTest : public MenuTest {
protected:
    void SetUp() override {
        LaunchAndAgree();
        Click("OnPlayButtonClicked");
        driver->Frames(1);
        ASSERT_EQ(Stack(), (Names{"GDPRConsentPopup", "MainMenu", "SelectionScene"}));
        Click("OnClick");  // fold the settings out
        driver->Wait(0.4);
        Click("OnPopupBtnClicked");
        ASSERT_EQ(Stack(), (Names{"GDPRConsentPopup", "MainMenu", "SelectionScene", "GDPRConsentWithdrawalPopup"}));
    }
};

TEST_F(WithdrawalTest, AgreeingReportsFirstThenTurnsConsentAndAnalyticsOffAndHidesTheBanner) {
    const engine::Ref<game::BasePanel> screen = Copy(GameState::SelectionScene);
    ASSERT_TRUE(screen);  // a pop-up keeps the screen below it
    const int hidesBefore = banner->hides;
    auto* withdrawal = Panel<game::GDPRConsentWithdrawal>(GameState::GDPRConsentWithdrawalPopup);
    ASSERT_NE(withdrawal, nullptr);
    Click("OnAgree");

    // Accepted while analytics was still on, and nothing was dropped after it.
    EXPECT_EQ(analytics.reports().back(), AnalyticsReport::Event("GDPR", "GDPR WITHDRAWAL", "Agree", 0));
    EXPECT_TRUE(analytics.dropped().empty());
    EXPECT_FALSE(analytics.enabled());
    EXPECT_EQ(PrefInt("ADS_ENABLED"), 0);
    EXPECT_EQ(SavedInt("ADS_ENABLED"), 0);  // durable before the game goes on
    EXPECT_EQ(banner->hides, hidesBefore + 1);
    EXPECT_TRUE(withdrawal->tick->activeSelf());

    driver->Wait(0.9);
    EXPECT_EQ(Stack().back(), "GDPRConsentWithdrawalPopup");
    driver->Wait(0.2);
    EXPECT_EQ(Stack(), Names{"GDPRConsentPopup"});
    // The screen that was under the pop-up is gone too, not left behind the dialog.
    EXPECT_FALSE(screen);
    EXPECT_EQ(Copy(GameState::SelectionScene), nullptr);
    auto* consent = Panel<game::GDPRConsent>(GameState::GDPRConsentPopup);
    ASSERT_NE(consent, nullptr);
    EXPECT_TRUE(ScaleIn(*consent)->enabled());  // asking again
    EXPECT_EQ(world->FindWithTag("Camera")->childCount(), 1u);
}

TEST_F(WithdrawalTest, AfterWithdrawingTheConsentDialogLeadsBackIntoTheGame) {
    Click("OnAgree");
    driver->Wait(1.1);
    Click("OnAgree");
    driver->Wait(1.1);
    EXPECT_EQ(Stack(), (Names{"GDPRConsentPopup", "MainMenu"}));
    EXPECT_EQ(PrefInt("ADS_ENABLED"), 1);
    EXPECT_TRUE(analytics.enabled());
}

// Taps that come before the dialog returns: the close button right after agreeing, or agree
// twice. Either way the player ends at the consent dialog, with one report and no state twice.
class WithdrawalTapsTest : public WithdrawalTest, public ::testing::WithParamInterface<std::vector<std::string>> {};

TEST_P(WithdrawalTapsTest, AfterAgreeingTheConsentDialogAlwaysComesBack) {
    const engine::Ref<game::BasePanel> screen = Copy(GameState::SelectionScene);
    for (const std::string& handler : GetParam()) Click(handler);
    driver->Wait(1.1);
    EXPECT_EQ(Stack(), Names{"GDPRConsentPopup"});
    EXPECT_FALSE(screen);
    auto* consent = Panel<game::GDPRConsent>(GameState::GDPRConsentPopup);
    ASSERT_NE(consent, nullptr);
    EXPECT_FALSE(consent->tick->activeSelf());  // a fresh dialog, asking
    const Reports& reports = analytics.reports();
    EXPECT_EQ(std::count(reports.begin(), reports.end(), AnalyticsReport::Event("GDPR", "GDPR WITHDRAWAL", "Agree", 0)),
              1);
    EXPECT_EQ(world->FindWithTag("Camera")->childCount(), 1u);

    // Nothing in the game leads past the dialog without consent.
    driver->Wait(3);
    EXPECT_EQ(Stack(), Names{"GDPRConsentPopup"});
    EXPECT_TRUE(Unreachable("OnPlayButtonClicked"));
}

INSTANTIATE_TEST_SUITE_P(Taps, WithdrawalTapsTest,
                         ::testing::Values(std::vector<std::string>{"OnAgree", "OnCross"},
                                           std::vector<std::string>{"OnAgree", "OnAgree"}),
                         [](const auto& info) { return info.param[0] + "Then" + info.param[1]; });

TEST_F(WithdrawalTest, TheCloseButtonLeavesTheConsentAsItWas) {
    const engine::Ref<game::BasePanel> screen = Copy(GameState::SelectionScene);
    const std::size_t reports = analytics.reports().size();
    Click("OnCross");
    driver->Wait(1.5);
    EXPECT_EQ(Stack(), (Names{"GDPRConsentPopup", "MainMenu", "SelectionScene"}));
    EXPECT_EQ(PrefInt("ADS_ENABLED"), 1);
    EXPECT_TRUE(analytics.enabled());
    EXPECT_EQ(analytics.reports().size(), reports);
    EXPECT_TRUE(screen);  // shown again, not rebuilt
}

}  // namespace
}  // namespace menustest
