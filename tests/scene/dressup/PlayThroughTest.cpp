// One dress from the dress choice to the photo and back, played through the driver on a fresh
// data folder, by either way to the sewing: the measurement screen's next after measuring, or
// its skip. The sewing screens themselves are jumped over with `push DressupPanel`.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/play/Child.h"
#include "app/play/Screens.h"
#include "engine/driver/Driver.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Widget.h"
#include "game/dressup/FinalPhotoPanel.h"
#include "game/services/AdvertisementManager.h"
#include "tests/scene/SceneFixture.h"

namespace scenetest {
namespace {

using game::GameState;
using Names = std::vector<std::string>;

enum class Way { MeasureThenNext, Skip };

class PlayThroughTest : public DrivenSceneTest, public testing::WithParamInterface<Way> {
protected:
    // From the main menu to the first sewing screen with dress `dress` chosen.
    void ToTheSewing(const std::string& dress) {
        if (GetParam() == Way::Skip) {
            Ok(driver->Click("SkipBtnClicked"));
        } else {
            play::Child child(*driver, *world);
            play::Measure(child);
        }
        Ok(driver->Click("OnButtonClicked", dress));
        Ok(driver->Click("OnNextButtonClicked"));
        ASSERT_EQ(nav().NavigationStackPeek(), GameState::FabricChooser);
        Ok(driver->Click("OnNextButtonClicked"));
        ASSERT_EQ(nav().NavigationStackPeek(), GameState::GamePlayPanel);
    }
    // Through the dress-up screen, with shoes 2, necklace 2 and crown 2 put on, to the photo.
    void DressUpAndGoOn() {
        Ok(driver->Push("DressupPanel"));
        Ok(driver->Wait(0.2));
        for (auto [category, cell, key] : {std::tuple{"OnShoesButtonClicked", "OnShoesSelectionClicked", "2"},
                                           {"OnNecklessButtonClicked", "OnNecklessSelectionClicked", "2"},
                                           {"OnCrownsButtonClicked", "OnCrownSelectionClicked", "2"}}) {
            Ok(driver->Click(category));
            Ok(driver->Click(cell, key));
        }
        Ok(driver->Click("OnNextButtonClicked"));
        Ok(driver->Frames(1));
    }
    game::FinalPhotoPanel* Final() {
        return dynamic_cast<game::FinalPhotoPanel*>(nav().CreatedPanel(GameState::FinalPanel));
    }
    Names Layers() {
        Names shown;
        for (const auto& layer : Final()->screenItems) shown.push_back(layer->texture() ? layer->texture()->path : "");
        return shown;
    }
};

TEST_P(PlayThroughTest, TheGirlIsPhotographedAsDressedRateUsComesOnceAndNextDressGoesBackToTheChoice) {
    if (GetParam() == Way::Skip) game::AdvertisementManager::Instance(*world)->SetFirstSessionPlayed(true);
    Ok(driver->Click("OnPlayButtonClicked"));
    Ok(driver->Wait(1));
    ToTheSewing("3");
    DressUpAndGoOn();
    ASSERT_EQ(nav().NavigationStackPeek(), GameState::FinalPanel);
    EXPECT_EQ(Layers(), (Names{"Dressup/3", "Shoes/2", "Crowns/2", "Neckless/2"}));

    // Untouched, the screen asks once she has been quiet for a while.
    Ok(driver->Wait(game::FinalPhotoPanel::kRateUsQuietSeconds + 0.1));
    EXPECT_EQ(nav().NavigationStackPeek(), GameState::RateUsPopUp);
    ASSERT_NE(Final(), nullptr);
    EXPECT_TRUE(Final()->node().activeInHierarchy()) << "the final screen stays alive beneath";
    Ok(driver->Wait(0.5));
    Ok(driver->Click("btnNotNow"));
    Ok(driver->Wait(7.1 - 4.6 - 3 / 60.0));
    EXPECT_TRUE(Final()->balloons[1]->enabled()) << "the balloons rise at 7 s";
    Ok(driver->Wait(4.8));
    EXPECT_FALSE(Final()->balloons[1]->enabled());
    Ok(driver->Wait(0.2));
    EXPECT_TRUE(Final()->balloons[1]->enabled()) << "and again at 12 s";

    // Some dresses are still locked: the locked look of next dress, silent, to the choice.
    Ok(driver->Click("OnLockCharacterClicked"));
    EXPECT_EQ(nav().stack, (Names{"GDPRConsentPopup", "MainMenu", "SelectionScene", "DressSelection"}));

    // A second dress of the same run: no rate-us pop-up.
    Ok(driver->Click("OnButtonClicked", "1"));
    Ok(driver->Click("OnNextButtonClicked"));
    Ok(driver->Click("OnNextButtonClicked"));
    ASSERT_EQ(nav().NavigationStackPeek(), GameState::GamePlayPanel);
    DressUpAndGoOn();
    ASSERT_EQ(nav().NavigationStackPeek(), GameState::FinalPanel);
    Ok(driver->Wait(4));
    EXPECT_EQ(nav().NavigationStackPeek(), GameState::FinalPanel);
    Ok(driver->Click("OnHomeButtonClicked"));
    EXPECT_EQ(nav().stack, (Names{"GDPRConsentPopup", "MainMenu"}));
}

INSTANTIATE_TEST_SUITE_P(Ways, PlayThroughTest, testing::Values(Way::MeasureThenNext, Way::Skip),
                         [](const auto& info) { return info.param == Way::Skip ? "Skip" : "MeasureThenNext"; });

}  // namespace
}  // namespace scenetest
