// Choosing the dress: the grid on the measurement screen once the girl is measured, and the
// dress selection screen, played through the driver on a fresh data folder as a child's finger
// would.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/driver/Driver.h"
#include "engine/ui/Widget.h"
#include "game/menus/SoundManager.h"
#include "game/rewards/RewardShow.h"
#include "game/sewing/MeasurementTape.h"
#include "tests/scene/SceneFixture.h"

namespace scenetest {
namespace {

using game::GameState;
using Names = std::vector<std::string>;
using Marks = std::vector<bool>;

// Dresses 1 to 5 (keys "0" to "4") come unlocked, 6 to 9 locked.
const Marks kFreshMarks = {false, false, false, false, false, true, true, true, true};

class DressChoiceTest : public DrivenSceneTest {
protected:
    static bool Fails(const nlohmann::json& answer) { return !answer.value("ok", true); }
    void PlayAndMeasure() {
        Ok(driver->Click("OnPlayButtonClicked"));
        Ok(driver->Wait(1));
        for (int i = 0; i < game::MeasurementTape::kMeasurementCount; ++i) {
            Ok(driver->Drag("MeasurementTape", "MeterTape"));
            Ok(driver->Wait(5));
        }
        Ok(driver->Wait(0.5));
    }
    engine::Node* OnScreen(GameState state, const std::string& path) {
        auto* panel = nav().CreatedPanel(state);
        return panel ? panel->node().Find(path) : nullptr;
    }
    static bool Shown(const engine::Node* node) { return node && node->activeInHierarchy(); }
    std::string LargeDress(GameState state) {
        engine::Node* large = OnScreen(state, "DressGrid/DressChoice/ChosenDress");
        if (!large) large = OnScreen(state, "DressChoice/ChosenDress");
        if (!Shown(large)) return "hidden";
        const auto& texture = large->GetComponent<engine::TextureWidget>()->texture();
        return texture ? texture->path : "none";
    }
    // The cell the chosen mark stands on.
    std::string MarkedCell(GameState state) {
        engine::Node* grid = OnScreen(state, "DressGrid/DressChoice/Grid");
        if (!grid) grid = OnScreen(state, "DressChoice/Grid");
        if (!grid) return "no grid";
        std::string marked = "none";
        for (const auto& cell : grid->children())
            if (engine::Node* mark = cell->Find("ChosenMark"); Shown(mark)) marked = cell->name();
        return marked;
    }
    // A video watched for the dress offered, and its pop-ups gone.
    void WatchForIt() {
        Ok(driver->Click("OnWatchVideoButtonClicked"));
        Seconds(game::RewardShow::kSeconds + 0.5);
        ASSERT_EQ(nav().NavigationStackPeek(), GameState::Congratulations);
    }
};

TEST_F(DressChoiceTest, AfterTheFifthMeasurementTheGridComesUpWithTheLockedDressesMarked) {
    Ok(driver->Click("OnPlayButtonClicked"));
    Ok(driver->Wait(1));
    EXPECT_FALSE(Shown(OnScreen(GameState::SelectionScene, "DressGrid")));
    EXPECT_TRUE(Fails(driver->Click("OnButtonClicked", "3"))) << "not before the girl is measured";
    for (int i = 0; i < game::MeasurementTape::kMeasurementCount - 1; ++i) {
        Ok(driver->Drag("MeasurementTape", "MeterTape"));
        Ok(driver->Wait(5));
    }
    EXPECT_FALSE(Shown(OnScreen(GameState::SelectionScene, "DressGrid"))) << "four measurements are not enough";
    Ok(driver->Drag("MeasurementTape", "MeterTape"));
    Ok(driver->Wait(5));

    EXPECT_TRUE(Shown(OnScreen(GameState::SelectionScene, "DressGrid")));
    EXPECT_TRUE(Shown(OnScreen(GameState::SelectionScene, "BlackLayer")));
    EXPECT_EQ(Value("SelectionScreenPanel.dressLocksShown"), kFreshMarks);
    // Nothing tapped yet: the dress the next button sews is in sight, the first of a new run.
    EXPECT_EQ(LargeDress(GameState::SelectionScene), "Dress/0");
    EXPECT_EQ(MarkedCell(GameState::SelectionScene), "Dress0");
}

TEST_F(DressChoiceTest, AnUnlockedDressIsChosenALockedOneIsOfferedAndChosenOnceUnlocked) {
    PlayAndMeasure();
    Ok(driver->Click("OnButtonClicked", "3"));
    EXPECT_EQ(Value("GameManager.dressSelectionIndex"), 3);
    EXPECT_EQ(LogLinesStartingWith("Cloth num "), Names{"Cloth num 3"});
    EXPECT_EQ(LargeDress(GameState::SelectionScene), "Dress/3");
    EXPECT_EQ(MarkedCell(GameState::SelectionScene), "Dress3");
    EXPECT_EQ(null.audio.PlayedPaths().back(), "Sounds/Button2Click");

    Ok(driver->Click("OnButtonClicked", "6"));
    EXPECT_EQ(Value("GameManager.dressSelectionIndex"), 3);
    EXPECT_EQ(LargeDress(GameState::SelectionScene), "Dress/3");
    EXPECT_EQ(MarkedCell(GameState::SelectionScene), "Dress3");
    EXPECT_EQ(nav().stack, (Names{"GDPRConsentPopup", "MainMenu", "SelectionScene", "WatchVideoPopUp"}));
    EXPECT_EQ(Value("RewardUnlocker.itemToUnlockText"), "Dress");
    EXPECT_EQ(Value("RewardUnlocker.itemToUnlockTexture"), "Congratz/Dresses/6");
    EXPECT_EQ(Value("RewardUnlocker.itemToUnlock"), "6_Dress7");
    EXPECT_EQ(LogLinesStartingWith("Cloth num ").size(), 1u);

    // The video watched: the lock mark goes on the screen still open under the pop-ups, and the
    // dress she asked for is the one she gets.
    WatchForIt();
    Marks marks = kFreshMarks;
    marks[6] = false;
    EXPECT_EQ(Value("SelectionScreenPanel.dressLocksShown"), marks);
    EXPECT_EQ(Value("GameManager.dressSelectionIndex"), 6);
    EXPECT_EQ(LargeDress(GameState::SelectionScene), "Dress/6");
    EXPECT_EQ(MarkedCell(GameState::SelectionScene), "Dress6");
}

TEST_F(DressChoiceTest, NextLeavesDressSelectionOnTheStackForTheNextDressToComeBackTo) {
    PlayAndMeasure();
    Ok(driver->Click("OnButtonClicked", "2"));
    const int clicksBefore = Plays("Sounds/ButtonClick");
    Ok(driver->Click("OnNextButtonClicked"));
    EXPECT_EQ(nav().stack,
              (Names{"GDPRConsentPopup", "MainMenu", "SelectionScene", "DressSelection", "FabricChooser"}));
    EXPECT_EQ(Value("GameManager.dressSelectionIndex"), 2);
    EXPECT_EQ(Plays("Sounds/ButtonClick"), clicksBefore + 1) << "one click for the one tap";
    Ok(driver->Click("OnNextButtonClicked"));  // her fabric as it was
    EXPECT_EQ(nav().stack, (Names{"GDPRConsentPopup", "MainMenu", "SelectionScene", "DressSelection", "FabricChooser",
                                  "GamePlayPanel"}));

    // What the final photo's next-dress buttons do: back to a fresh dress grid, which shows the
    // dress the next button would sew again.
    nav().PopMenuToState(GameState::DressSelection);
    Ok(driver->Frames(1));
    EXPECT_EQ(nav().stack, (Names{"GDPRConsentPopup", "MainMenu", "SelectionScene", "DressSelection"}));
    EXPECT_EQ(Value("DressSelectionScript.dressLocksShown"), kFreshMarks);
    EXPECT_EQ(LargeDress(GameState::DressSelection), "Dress/2");
    EXPECT_EQ(MarkedCell(GameState::DressSelection), "Dress2");
    // A dress unlocked there is the one in sight and the one sewn.
    Ok(driver->Click("OnButtonClicked", "5"));
    WatchForIt();
    Ok(driver->Wait(6.1));  // the congratulation closes itself
    EXPECT_EQ(nav().NavigationStackPeek(), GameState::DressSelection);
    EXPECT_EQ(LargeDress(GameState::DressSelection), "Dress/5");
    EXPECT_EQ(MarkedCell(GameState::DressSelection), "Dress5");
    Ok(driver->Click("OnNextButtonClicked"));
    EXPECT_EQ(nav().NavigationStackPeek(), GameState::FabricChooser);
    Ok(driver->Click("OnNextButtonClicked"));
    EXPECT_EQ(nav().NavigationStackPeek(), GameState::GamePlayPanel);
    EXPECT_EQ(Value("GameManager.dressSelectionIndex"), 5);
}

TEST_F(DressChoiceTest, FromTheSecondPlayThroughTheSkipButtonLeadsToDressSelection) {
    Restart();  // the first session ends with the application
    Drive();
    Ok(driver->Wait(1.2));
    Ok(driver->Click("OnPlayButtonClicked"));
    Ok(driver->Wait(1));
    Ok(driver->Drag("MeasurementTape", "MeterTape"));
    Ok(driver->Wait(2));
    auto& loop = *game::Singleton<game::SoundManager>::Instance(*world)->inGameLoopAudioSource;
    ASSERT_TRUE(loop.isPlaying()) << "the tape sound runs";

    Ok(driver->Click("SkipBtnClicked"));
    Ok(driver->Frames(1));  // the new screen starts
    EXPECT_FALSE(loop.isPlaying());
    EXPECT_EQ(LogLinesStartingWith("Skip button"), Names{"Skip button"});
    EXPECT_EQ(nav().stack, (Names{"GDPRConsentPopup", "MainMenu", "SelectionScene", "DressSelection"}));
    EXPECT_EQ(LargeDress(GameState::DressSelection), "Dress/0");
    EXPECT_EQ(Value("DressSelectionScript.dressLocksShown"), kFreshMarks);
    Ok(driver->Click("OnButtonClicked", "1"));
    EXPECT_EQ(LargeDress(GameState::DressSelection), "Dress/1");
    Ok(driver->Click("OnNextButtonClicked"));
    EXPECT_EQ(nav().stack,
              (Names{"GDPRConsentPopup", "MainMenu", "SelectionScene", "DressSelection", "FabricChooser"}));
}

TEST_F(DressChoiceTest, TheMarksOfAnEarlierRunsUnlockStayOffOnBothScreens) {
    gm().dressDictionary.Find("7")->SetIsLocked(false);
    null.prefs.Save();
    Restart();
    Drive();
    Ok(driver->Wait(1.2));
    Ok(driver->Push("DressSelection"));
    Marks marks = kFreshMarks;
    marks[7] = false;
    EXPECT_EQ(Value("DressSelectionScript.dressLocksShown"), marks);
    Ok(driver->Click("OnButtonClicked", "7"));
    EXPECT_EQ(Value("GameManager.dressSelectionIndex"), 7);
    Ok(driver->Click("OnNextButtonClicked"));
    EXPECT_EQ(nav().NavigationStackPeek(), GameState::FabricChooser);

    nav().PopMenuToState(GameState::MainMenu);
    PlayAndMeasure();
    EXPECT_EQ(Value("SelectionScreenPanel.dressLocksShown"), marks);
}

}  // namespace
}  // namespace scenetest
