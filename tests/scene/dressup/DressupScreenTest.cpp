// Dressing the girl up, played through the driver on a fresh data folder: dress 3 has been
// chosen and sewn, the dress-up screen is pushed, and the child taps categories, pages the
// grids and taps cells.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/play/Touchables.h"
#include "engine/driver/Driver.h"
#include "engine/fx/ParticleEmitter.h"
#include "engine/input/Input.h"
#include "game/dressup/DressupPanel.h"
#include "game/rewards/EmitShineParticles.h"
#include "game/rewards/RewardShow.h"
#include "game/sewing/MyScrollView.h"
#include "platform/null/RecordingAnalyticsClient.h"
#include "scene/Frame.h"
#include "tests/scene/SceneFixture.h"

namespace scenetest {
namespace {

using game::GameState;
using Names = std::vector<std::string>;
using Marks = std::vector<bool>;

class DressupScreenTest : public DrivenSceneTest {
protected:
    void SetUp() override {
        DrivenSceneTest::SetUp();
        Ok(driver->Push("DressSelection"));
        Ok(driver->Click("OnButtonClicked", "3"));
    }
    void PushDressup() {
        Ok(driver->Push("DressupPanel"));
        Ok(driver->Wait(0.2));
    }
    void Page(int presses) {
        for (int i = 0; i < presses; ++i) {
            Ok(driver->Click("NextPage"));
            Ok(driver->Wait(0.8));
        }
    }
    bool Sparkling() {
        auto* shine = game::EmitShineParticles::Instance(*world);
        auto* emitter = shine ? shine->GetComponent<engine::ParticleEmitter>() : nullptr;
        return emitter && emitter->emitting;
    }
};

TEST_F(DressupScreenTest, AtStartTheSewnDressIsOnAndOnlyTheLockedItemsAreMarked) {
    PushDressup();
    EXPECT_EQ(Value("DressupPanel.dressPicture"), "Dressup/3");
    EXPECT_EQ(Value("GameManager.dressIndex"), "3");
    EXPECT_EQ(Value("DressupPanel.tempDressIndex"), "3");
    const nlohmann::json marks = Value("DressupPanel.locksShown");
    EXPECT_EQ(marks["dress"], (Marks{false, false, false, false, false, true, true, true, true}));
    EXPECT_EQ(marks["shoes"], (Marks{false, false, false, false, false, true, true, true, true}));
    EXPECT_EQ(marks["neckless"], (Marks{false, false, false, false, false, true, true, true}));
    EXPECT_EQ(marks["crowns"], (Marks{false, false, false, false, false, true, true, true, true, true}));
    int views = 0;
    for (const auto& r : analytics.reports()) views += r == platform::AnalyticsReport::ScreenView("DressUp Screen");
    EXPECT_EQ(views, 1);
}

// The frame the screen first shows already draws her dress over the girl, not under her: the
// stitching pushes it within a frame, whose drawing follows before the screen's first update.
TEST_F(DressupScreenTest, FromItsFirstFrameTheDressIsDrawnOverTheGirl) {
    nav().PushPanel(GameState::DressupPanel);
    auto* panel = dynamic_cast<game::DressupPanel*>(nav().CreatedPanel(GameState::DressupPanel));
    ASSERT_NE(panel, nullptr);
    const std::vector<engine::DrawItem> items = world->CollectDrawList();
    auto at = [&](auto&& is) {
        return std::find_if(items.begin(), items.end(), [&](const engine::DrawItem& i) { return is(*i.widget); }) -
               items.begin();
    };
    const auto dress = at([&](const engine::Widget& w) { return &w == panel->dress.get(); });
    const auto girl = at([&](const engine::Widget& w) { return w.node().name() == "Girl"; });
    ASSERT_LT(girl, static_cast<std::ptrdiff_t>(items.size()));
    ASSERT_LT(dress, static_cast<std::ptrdiff_t>(items.size()));
    EXPECT_GT(dress, girl) << "drawn later, over her";
}

// Every new dress starts bare once the sewing clears the choices: the screen shows what the
// game manager holds, none included, so that what the child sees is what the photo shows.
TEST_F(DressupScreenTest, TheShoesNecklaceAndCrownHeldByTheGameManagerAreWhatTheGirlWears) {
    gm().shoesIndex = "2";
    gm().necklessIndex = "3";
    gm().crownIndex = "";
    PushDressup();
    EXPECT_EQ(Value("DressupPanel.shoesPicture"), "Shoes/2");
    EXPECT_EQ(Value("DressupPanel.necklessPicture"), "Neckless/3");
    EXPECT_TRUE(Value("DressupPanel.crownsPicture").is_null());
}

TEST_F(DressupScreenTest, ACategoryButtonOpensItsGridAloneAndItsCellsCanBeReachedByPaging) {
    PushDressup();
    auto shown = [&] {
        std::vector<bool> open;
        for (const auto& grid :
             dynamic_cast<game::DressupPanel&>(*nav().CreatedPanel(GameState::DressupPanel)).sideGrids)
            open.push_back(grid && grid->activeSelf());
        return open;
    };
    EXPECT_EQ(shown(), (std::vector<bool>{true, false, false, false}));
    const int clicks = Plays("Sounds/ButtonClick");
    Ok(driver->Click("OnCrownsButtonClicked"));
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, false, true}));
    EXPECT_EQ(Plays("Sounds/ButtonClick"), clicks + 1);

    // Crown 4 waits on the second page: out of sight it cannot be tapped.
    EXPECT_FALSE(driver->Click("OnCrownSelectionClicked", "4")["ok"].get<bool>());
    EXPECT_FALSE(driver->Click("PreviousPage")["ok"].get<bool>()) << "no previous arrow on the first page";
    Page(1);
    Ok(driver->Click("OnCrownSelectionClicked", "4"));
    EXPECT_EQ(Value("DressupPanel.crownsPicture"), "Crowns/4");
    EXPECT_EQ(Value("GameManager.crownIndex"), "4");

    // Eleven cells, three a page: the last page starts at cell 8, and has no next arrow.
    Page(2);
    auto* pages = nav().CreatedPanel(GameState::DressupPanel)->node().Find("CrownsGrid/CrownsRow/View/Items");
    ASSERT_NE(pages, nullptr);
    EXPECT_EQ(pages->GetComponent<game::MyScrollView>()->currentScrolledElements, 8);
    EXPECT_FALSE(driver->Click("NextPage")["ok"].get<bool>());
    Ok(driver->Click("PreviousPage"));
}

// The crown tab chosen, its glow behind it, and a locked crown tapped: the watch-video pop-up's
// veil dims every part of the screen.
TEST_F(DressupScreenTest, APopUpDimsAllOfTheScreenTheChosenTabIncluded) {
    PushDressup();
    Ok(driver->Click("OnCrownsButtonClicked"));
    Ok(driver->Click("OnCrownSelectionClicked", "2"));
    Page(2);
    Ok(driver->Click("OnCrownSelectionClicked", "7"));
    Ok(driver->Wait(0.6));
    ASSERT_EQ(nav().NavigationStackPeek(), GameState::WatchVideoPopUp);
    EXPECT_EQ(play::OverTheVeil(*world, nav().CreatedPanel(GameState::WatchVideoPopUp)->node()), Names{});
}

TEST_F(DressupScreenTest, NextPlaysTheSparklesAndGoesToTheFinalPhotoWithoutAClick) {
    PushDressup();
    const int clicks = Plays("Sounds/ButtonClick");
    Ok(driver->Click("OnNextButtonClicked"));
    EXPECT_EQ(nav().NavigationStackPeek(), GameState::FinalPanel);
    EXPECT_TRUE(Sparkling());
    EXPECT_EQ(Plays("Sounds/ButtonClick"), clicks);
}

// Shoes, necklaces and crowns of one number share one lock: unlocking shoes 6 frees all three,
// and the open screen's marks follow at the broadcast, with nothing put on by itself.
TEST_F(DressupScreenTest, TheBroadcastAfterShoesSixAreUnlockedHidesTheMarksOfEverySix) {
    PushDressup();
    Ok(driver->Click("OnShoesButtonClicked"));
    Page(2);
    Ok(driver->Click("OnShoesSelectionClicked", "6"));
    ASSERT_EQ(nav().NavigationStackPeek(), GameState::WatchVideoPopUp);
    Ok(driver->Click("OnWatchVideoButtonClicked"));
    Seconds(game::RewardShow::kSeconds + 0.5);  // the video plays to its end

    const nlohmann::json marks = Value("DressupPanel.locksShown");
    for (const char* category : {"shoes", "neckless", "crowns"}) {
        EXPECT_FALSE(marks[category][5].get<bool>()) << category << " 6";
        EXPECT_TRUE(marks[category][6].get<bool>()) << category << " 7";
    }
    EXPECT_EQ(Value("GameManager.shoesIndex"), "");
    EXPECT_TRUE(Value("DressupPanel.shoesPicture").is_null());

    EXPECT_EQ(nav().NavigationStackPeek(), GameState::Congratulations);
    Seconds(7);  // the congratulation closes itself
    ASSERT_EQ(nav().NavigationStackPeek(), GameState::DressupPanel);
    Ok(driver->Click("OnShoesSelectionClicked", "6"));
    EXPECT_EQ(Value("DressupPanel.shoesPicture"), "Shoes/6") << "a second tap puts them on";
}

// A finger drags the row by a cell: the list follows, the cell is not taken, the previous arrow
// comes once the first cell has passed it; let go past the end, the row springs back.
TEST_F(DressupScreenTest, AFingerDragsAGridByItsCellsAndTheArrowsFollow) {
    PushDressup();
    Ok(driver->Click("OnShoesButtonClicked"));
    engine::Node& root = nav().CreatedPanel(GameState::DressupPanel)->node();
    engine::Node* items = root.Find("ShoesGrid/ShoesRow/View/Items");
    engine::Node* previous = root.Find("ShoesGrid/ShoesRow/Previous");
    ASSERT_TRUE(items && previous);
    const float start = items->localPosition.x;
    auto drag = [&](const char* cell, float byPx) {
        const engine::Vec3 at = items->Find(cell)->position();
        engine::Vec2 screen = world->viewport.WorldToScreen({at.x, at.y});
        world->input().PointerDown(screen);
        Frames(1);
        for (int i = 0; i < 10; ++i) {
            screen.x += byPx / 10 * world->viewport.height / 1080;
            world->input().PointerMove(screen);
            Frames(1);
        }
        world->input().PointerUp(screen);
        Frames(1);
    };
    drag("Shoes2", -500);
    EXPECT_LT(items->localPosition.x, start - 400 * scene::kPx);
    EXPECT_EQ(Value("GameManager.shoesIndex"), "") << "a drag takes nothing";
    EXPECT_TRUE(previous->activeSelf());

    drag("Shoes3", 2000);
    Seconds(2);
    EXPECT_NEAR(items->localPosition.x, start, 1e-3) << "back to the start";
    EXPECT_FALSE(previous->activeSelf());
}

struct CategoryCase {
    const char* name;
    const char* open;      // the category button's handler
    const char* select;    // its cells' handler
    const char* unlocked;  // a key free from the start, on the first page
    const char* locked;    // a locked key, two pages on
    const char* picture;   // DressupPanel.<picture>: the layer's picture
    const char* worn;      // the layer's folder
    const char* choice;    // GameManager.<choice>
    const char* caption;
    const char* unlockFolder;
};

class DressupCategoryTest : public DressupScreenTest, public ::testing::WithParamInterface<CategoryCase> {
protected:
    void SetUp() override {
        DressupScreenTest::SetUp();
        PushDressup();
        Ok(driver->Click(GetParam().open));
    }
};

TEST_P(DressupCategoryTest, AnUnlockedCellPutsTheItemOnAndStoresIt) {
    const CategoryCase& c = GetParam();
    const int taps = Plays("Sounds/Button2Click");
    Ok(driver->Click(c.select, c.unlocked));
    EXPECT_EQ(Value(std::string("DressupPanel.") + c.picture), std::string(c.worn) + c.unlocked);
    EXPECT_EQ(Value(std::string("GameManager.") + c.choice), c.unlocked);
    EXPECT_EQ(Plays("Sounds/Button2Click"), taps + 1);
    EXPECT_TRUE(Sparkling());
}

TEST_P(DressupCategoryTest, ALockedCellOffersItsUnlockAndPutsNothingOn) {
    const CategoryCase& c = GetParam();
    Ok(driver->Click(c.select, c.unlocked));
    Page(2);
    const int taps = Plays("Sounds/Button2Click");
    Ok(driver->Click(c.select, c.locked));
    EXPECT_EQ(nav().NavigationStackPeek(), GameState::WatchVideoPopUp);
    EXPECT_EQ(Value("RewardUnlocker.itemToUnlockText"), c.caption);
    EXPECT_EQ(Value("RewardUnlocker.itemToUnlockTexture"), std::string(c.unlockFolder) + c.locked);
    EXPECT_EQ(Value("DressupPanel.itemsToUnlock"), Value("RewardUnlocker.itemToUnlock"));
    EXPECT_EQ(Value(std::string("DressupPanel.") + c.picture), std::string(c.worn) + c.unlocked);
    EXPECT_EQ(Value(std::string("GameManager.") + c.choice), c.unlocked);
    EXPECT_EQ(Plays("Sounds/Button2Click"), taps) << "a locked cell plays no sound";
}

TEST_P(DressupCategoryTest, TheDeleteCellTakesTheItemOff) {
    const CategoryCase& c = GetParam();
    Ok(driver->Click(c.select, c.unlocked));
    Ok(driver->Click(c.select, "Delete"));
    const bool dress = std::string(c.choice) == "dressIndex";
    if (dress) {
        // Back to the dress that was sewn.
        EXPECT_EQ(Value("DressupPanel.dressPicture"), "Dressup/3");
        EXPECT_EQ(Value("GameManager.dressIndex"), "3");
        EXPECT_EQ(LogLinesStartingWith("Delete Button"), Names{"Delete Button"});
    } else {
        EXPECT_TRUE(Value(std::string("DressupPanel.") + c.picture).is_null());
        EXPECT_EQ(Value(std::string("GameManager.") + c.choice), "");
        EXPECT_TRUE(LogLinesStartingWith("Delete Button").empty());
    }
    EXPECT_EQ(Value("DressupPanel.dressPicture"), "Dressup/3") << "the other layers keep what they wear";
}

INSTANTIATE_TEST_SUITE_P(
    Categories, DressupCategoryTest,
    ::testing::Values(CategoryCase{"Dress", "OnDressButtonClicked", "OnDressSelectionClicked", "1", "6", "dressPicture",
                                   "Dressup/", "dressIndex", "Dress", "Congratz/Dresses/"},
                      CategoryCase{"Shoes", "OnShoesButtonClicked", "OnShoesSelectionClicked", "2", "7", "shoesPicture",
                                   "Shoes/", "shoesIndex", "Shoes", "Congratz/Shoes/"},
                      CategoryCase{"Necklace", "OnNecklessButtonClicked", "OnNecklessSelectionClicked", "1", "6",
                                   "necklessPicture", "Neckless/", "necklessIndex", "Necklace", "Congratz/Necklaces/"},
                      CategoryCase{"Crown", "OnCrownsButtonClicked", "OnCrownSelectionClicked", "2", "6",
                                   "crownsPicture", "Crowns/", "crownIndex", "Crown", "Congratz/Crowns/"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace scenetest
