#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Widget.h"
#include "game/menus/MainMenuPanel.h"
#include "game/menus/Setting.h"
#include "tests/scene/menus/MenuFixture.h"

namespace menustest {
namespace {

// On the stand-in in-game screen, which carries the in-game menu.
class SettingsMenuTest : public MenuTest {
protected:
    void SetUp() override {
        LaunchAndAgree();
        Click("OnPlayButtonClicked");
        driver->Frames(1);
        // A fatal failure here keeps the test body from running, so no test starts from the wrong
        // screen.
        ASSERT_EQ(Stack(), (Names{"GDPRConsentPopup", "MainMenu", "SelectionScene"}));
    }
    game::Setting& FoldOut() {
        // The screen carries two menus, and the fold-out one is told apart by having entries in
        // buttons.
        for (game::Setting* s : world->FindObjectsOfType<game::Setting>())
            if (!s->buttons.empty()) return *s;
        ADD_FAILURE() << "no fold-out settings menu";
        return *world->FindObjectOfType<game::Setting>();
    }
    std::vector<bool> Touchable(game::Setting& menu) {
        std::vector<bool> out;
        for (const auto& b : menu.buttons) out.push_back(b->GetComponent<engine::BoxCollider>()->isActiveAndEnabled());
        return out;
    }
    std::string SoundPicture(game::Setting& menu) {
        // The index into musicImages equals the master volume it stands for: 0 is the muted
        // picture, 1 the sounding one.
        const auto& shown = menu.musicOn->GetComponent<engine::TextureWidget>()->texture();
        if (shown == menu.musicImages[0]->texture()) return "off";
        if (shown == menu.musicImages[1]->texture()) return "on";
        return "other";
    }
};

TEST_F(SettingsMenuTest, FoldsOutAndInAndFoldedInButtonsCannotBeTouched) {
    game::Setting& menu = FoldOut();
    EXPECT_FALSE(menu.foldedOut());
    EXPECT_EQ(Touchable(menu), (std::vector<bool>{false, false, false, false}));
    EXPECT_TRUE(Unreachable("OnPopupBtnClicked"));

    Click("OnClick");
    driver->Wait(0.4);
    EXPECT_TRUE(menu.foldedOut());
    EXPECT_EQ(Touchable(menu), (std::vector<bool>{true, true, true, true}));
    for (const auto& b : menu.buttons) {
        auto* fold = b->GetComponent<engine::TweenPosition>();
        // The comparison is exact, so the 0.4 s wait has to outlast the tween; a button still
        // moving would miss its end point.
        EXPECT_EQ(b->localPosition, fold->to) << b->name();  // at the folded-out end
    }

    Click("OnClick");
    driver->Wait(0.4);
    EXPECT_FALSE(menu.foldedOut());
    EXPECT_EQ(Touchable(menu), (std::vector<bool>{false, false, false, false}));
    for (const auto& b : menu.buttons) EXPECT_EQ(b->localPosition, b->GetComponent<engine::TweenPosition>()->from);
}

TEST_F(SettingsMenuTest, HomeReturnsToTheMainMenuOverTheConsentState) {
    Click("OnClick");
    driver->Wait(0.4);
    Click("HomeBtnCallBack");
    driver->Frames(1);
    EXPECT_EQ(Stack(), (Names{"GDPRConsentPopup", "MainMenu"}));
    EXPECT_EQ(Copy(GameState::SelectionScene), nullptr);
    EXPECT_NE(Copy(GameState::MainMenu), nullptr);
}

TEST_F(SettingsMenuTest, RestartRebuildsTheScreenFoldedIn) {
    // The stack holds the same names before and after a restart, so it cannot show a rebuild. This
    // reference can: it turns false once the old panel is destroyed.
    const engine::Ref<game::BasePanel> before = Copy(GameState::SelectionScene);
    Click("OnClick");
    driver->Wait(0.4);
    Click("OnRefreshButtonclicked");
    driver->Frames(1);
    EXPECT_FALSE(before);
    EXPECT_NE(Copy(GameState::SelectionScene), nullptr);
    EXPECT_EQ(Stack(), (Names{"GDPRConsentPopup", "MainMenu", "SelectionScene"}));
    EXPECT_FALSE(FoldOut().foldedOut());
}

TEST_F(SettingsMenuTest, TheSoundButtonClicksFirstThenChangesTheVolume) {
    game::Setting& menu = FoldOut();
    EXPECT_EQ(SoundPicture(menu), "on");
    Click("OnClick");
    driver->Wait(0.4);
    // Drops the click that unfolded the menu, leaving just the two sound clicks to be compared
    // below.
    audio.plays.clear();
    Click("SoundOnBtnCallBack");
    EXPECT_EQ(audio.master, 0);
    EXPECT_EQ(SoundPicture(menu), "off");
    Click("SoundOnBtnCallBack");
    EXPECT_EQ(audio.master, 1);
    EXPECT_EQ(SoundPicture(menu), "on");
    // Muting is heard; turning the sound on is not.
    EXPECT_EQ(ClickVolumes(), (std::vector<float>{1, 0}));
}

TEST_F(SettingsMenuTest, MutedDuringPlayTheMainMenuShowsSoundOffAndOneTapTurnsItOn) {
    Click("OnClick");
    driver->Wait(0.4);
    Click("SoundOnBtnCallBack");
    Click("HomeBtnCallBack");
    driver->Frames(1);
    auto* mainMenu = Panel<game::MainMenuPanel>(GameState::MainMenu);
    ASSERT_NE(mainMenu, nullptr);
    EXPECT_TRUE(mainMenu->soundOff->activeInHierarchy());
    EXPECT_FALSE(mainMenu->soundOn->activeInHierarchy());
    Click("OnSoundButtonClickecd");
    EXPECT_EQ(audio.master, 1);
    EXPECT_TRUE(mainMenu->soundOn->activeInHierarchy());
}

TEST_F(SettingsMenuTest, ANewScreenShowsTheSoundStateOfTheVolume) {
    // The volume is changed without touching the button, so the picture can be right only if the
    // new screen takes it from the volume.
    audio.SetMasterVolume(0);
    nav().PopMenuToState(nav().NavigationStackPeek());
    driver->Frames(1);
    EXPECT_EQ(SoundPicture(FoldOut()), "off");
}

}  // namespace
}  // namespace menustest
