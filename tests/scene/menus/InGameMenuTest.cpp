// The in-game menu on every real in-game screen: one gear, one column, and one sound state that
// the volume, every sound button's face and the game manager's mute flag all tell alike, over a
// restart of the screen and over quitting and starting the game again.
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/ui/Widget.h"
#include "game/menus/MainMenuPanel.h"
#include "game/menus/Setting.h"
#include "game/navigation/BaseButtonsMenu.h"
#include "tests/scene/SceneFixture.h"

namespace scenetest {
namespace {

using game::GameState;

class InGameMenuTest : public DrivenSceneTest, public ::testing::WithParamInterface<GameState> {
protected:
    void Open() {
        Ok(driver->Push(game::GameStateName(GetParam())));
        Ok(driver->Wait(0.5));
    }
    // Gears drawn on the screen, whichever menu they belong to.
    int Gears() {
        int gears = 0;
        for (const engine::DrawItem& item : world->CollectDrawList()) {
            const auto* picture = dynamic_cast<const engine::TextureWidget*>(item.widget);
            gears += picture && picture->texture() && picture->texture()->path == "UI/Icons/Settings" ? 1 : 0;
        }
        return gears;
    }
    game::Setting& Gear() {
        game::Setting* shown = nullptr;
        for (game::Setting* s : world->FindObjectsOfType<game::Setting>())
            if (s->node().activeInHierarchy()) shown = s;
        EXPECT_NE(shown, nullptr);
        return *shown;
    }
    // "on" or "off" as each part of the game tells it; a disagreement shows as a mixed list.
    std::string Told() {
        game::Setting& gear = Gear();
        const auto& face = gear.musicOn->GetComponent<engine::TextureWidget>()->texture();
        const bool faceOn = face == gear.musicImages[1]->texture();
        EXPECT_TRUE(faceOn || face == gear.musicImages[0]->texture()) << "the sound button shows another picture";
        const auto word = [](bool on) { return std::string(on ? "on" : "off"); };
        return "volume " + word(engine::AudioSource::ListenerVolume(*world) != 0) + ", face " + word(faceOn) +
               ", paused " + (gm().isSoundPaused ? "yes" : "no");
    }
    std::string MainMenuTells() {
        auto* menu = dynamic_cast<game::MainMenuPanel*>(nav().CreatedPanel(GameState::MainMenu));
        EXPECT_NE(menu, nullptr);
        if (!menu) return "no main menu";
        return std::string("face ") + (menu->soundOn->activeInHierarchy() ? "on" : "off") + ", " +
               (menu->soundOff->activeInHierarchy() ? "off shown" : "off hidden");
    }
};

TEST_P(InGameMenuTest, OneGearAndTheSoundItsColumnSwitchesIsOneStateOverRestarts) {
    Open();
    EXPECT_EQ(Gears(), 1);
    for (game::BaseButtonsMenu* corner : world->FindObjectsOfType<game::BaseButtonsMenu>())
        EXPECT_FALSE(corner->node().activeInHierarchy()) << "a second menu on the screen";
    EXPECT_EQ(Gear().buttons.size(), 4u);  // home, restart, sound, consent
    EXPECT_EQ(Told(), "volume on, face on, paused no");

    Ok(driver->Click("OnClick"));
    Ok(driver->Wait(0.4));
    Ok(driver->Click("SoundOnBtnCallBack"));
    EXPECT_EQ(Told(), "volume off, face off, paused yes");
    Ok(driver->Click("OnRefreshButtonclicked"));
    Ok(driver->Wait(0.5));
    EXPECT_EQ(Told(), "volume off, face off, paused yes");

    // The volume is not kept between runs: a new game starts with the sound on, and says so.
    Restart();
    Drive();
    Ok(driver->Wait(0.5));
    EXPECT_EQ(MainMenuTells(), "face on, off hidden");
    Open();
    EXPECT_EQ(Told(), "volume on, face on, paused no");
    Ok(driver->Click("OnClick"));
    Ok(driver->Wait(0.4));
    Ok(driver->Click("SoundOnBtnCallBack"));
    EXPECT_EQ(Told(), "volume off, face off, paused yes");
    Ok(driver->Click("HomeBtnCallBack"));
    Ok(driver->Wait(0.5));
    EXPECT_EQ(MainMenuTells(), "face off, off shown");
    Ok(driver->Click("OnSoundButtonClickecd"));
    EXPECT_FALSE(gm().isSoundPaused);
    EXPECT_EQ(MainMenuTells(), "face on, off hidden");
}

INSTANTIATE_TEST_SUITE_P(EveryInGameScreen, InGameMenuTest,
                         ::testing::Values(GameState::SelectionScene, GameState::DressSelection,
                                           GameState::GamePlayPanel, GameState::StitchingPanel,
                                           GameState::ClothStitchingPanel, GameState::DressupPanel),
                         [](const auto& info) { return game::GameStateName(info.param); });

}  // namespace
}  // namespace scenetest
