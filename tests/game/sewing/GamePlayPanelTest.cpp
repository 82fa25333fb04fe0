#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

#include "scene/DressColours.h"
#include "tests/game/sewing/GamePlayFixture.h"

namespace sewingtest {
namespace {

// A new dress begins when the panel starts.
class GamePlayPanelTest : public GamePlayTest {
protected:
    // Replaces the fixture's own SetUp rather than extending it, so a test can still write to gm
    // before its Frames(1) lets the panel start.
    void SetUp() override { Build(); }
};

TEST_F(GamePlayPanelTest, ItsStartTintsTheFiveClothsWithTheDressColourAndPutsAwayTheLastDress) {
    // Leftovers of an earlier dress. They must be in place before Frames(1): the start reads the
    // dress index for the tint and empties the three accessory strings.
    gm->dressSelectionIndex = 5;
    gm->shoesIndex = "3";
    gm->necklessIndex = "2";
    gm->crownIndex = "7";
    Frames(1);
    ASSERT_EQ(panel->cloths.size(), 5u);
    for (const auto& cloth : panel->cloths) EXPECT_EQ(cloth->color, scene::kDressColours[5].cloth);
    EXPECT_EQ(gm->shoesIndex, "");
    EXPECT_EQ(gm->necklessIndex, "");
    EXPECT_EQ(gm->crownIndex, "");
    EXPECT_EQ(analytics.reports().size(), 0u) << "no screen view";
}

// A cloth left after three pins (one on the left) would otherwise end after five more pins
// with the left edge closed by a single pin.
TEST_F(GamePlayPanelTest, EveryFreshClothTakesEightPinsTwoPerEdge) {
    gm->pinsCounter = 3;
    gm->isLeftPins = 1;
    gm->isRightPins = 1;
    gm->isTopPins = 1;
    Frames(1);
    for (int game::GameManager::*counter :
         {&game::GameManager::pinsCounter, &game::GameManager::isLeftPins, &game::GameManager::isTopPins,
          &game::GameManager::isRightPins, &game::GameManager::isBottomPins})
        EXPECT_EQ(gm->*counter, 0);

    ShowPins();
    PlacePin(*pins[0], "LineLeft");
    EXPECT_TRUE(ColliderOf(*edges["LineLeft"])->enabled()) << "one pin leaves the edge open";
    const char* rest[] = {"LineLeft", "LineTop", "LineTop", "LineRight", "LineRight", "LineBottom"};
    for (std::size_t k = 0; k < 6; ++k) PlacePin(*pins[k + 1], rest[k]);
    EXPECT_FALSE(Shown(pins[0]->scissorContainer.get())) << "seven pins are not enough";
    PlacePin(*pins[7], "LineBottom");
    EXPECT_TRUE(Shown(pins[0]->scissorContainer.get()));
}

TEST_F(GamePlayPanelTest, ADressWithoutAColourLeavesTheClothPlainAndPlayGoesOn) {
    gm->dressSelectionIndex = 42;
    Frames(1);
    for (const auto& cloth : panel->cloths) EXPECT_EQ(cloth->color, engine::Color{});
    EXPECT_EQ(LinesSaying("GamePlay: no cloth colour for dress 42; the cloth stays plain"), 1);
    EXPECT_TRUE(ColliderOf(spray->node())->enabled());
}

// A tool meets something with a tag it does not work on: nothing changes.
struct ForeignCase {
    // Selects the branch in Ready() and also begins the finished line searched for in the log, so
    // the spelling has to suit both. A name that Ready() does not compare falls through to the
    // scissors.
    const char* tool;
    const char* tag;
};

class ClothToolForeignTagTest : public GamePlayTest, public ::testing::WithParamInterface<ForeignCase> {
protected:
    // The tool's step, on show and ready to be taken, and what its progress reads.
    std::pair<engine::Component*, std::function<float()>> Ready(const std::string& tool) {
        // Each returned function reads the live object when called, so the same one serves before
        // and after the contact. Counts are cast to float to share a signature with the alpha
        // readings.
        if (tool == "SprayBottle") return {spray, [this] { return spray->waterDots[0]->alpha(); }};
        if (tool == "Ironing") {
            iron->node().SetActive(true);
            Seconds(1.1);
            return {iron, [this] { return iron->silwats[0]->alpha(); }};
        }
        if (tool == "ChalkLines") {
            ShowChalkBox();
            return {chalk, [this] { return static_cast<float>(Field<int>(*chalk, "linesCounter")); }};
        }
        if (tool == "Pins") {
            ShowPins();
            return {pins[0], [this] { return static_cast<float>(gm->pinsCounter); }};
        }
        ShowScissors();
        return {scissor, [this] { return static_cast<float>(Field<int>(*scissor, "cuttingCounter")); }};
    }
};

TEST_P(ClothToolForeignTagTest, AContactWithAForeignTagChangesNothing) {
    const ForeignCase c = GetParam();
    Node& stranger = world->CreateNode("Stranger");
    stranger.tag = c.tag;
    stranger.localPosition = {-2.5f, 0, 0};  // clear of the cloth and its edges
    stranger.AddComponent<engine::BoxCollider>().size = {0.4f, 0.4f, 0};
    auto [step, progress] = Ready(c.tool);
    // Read before the press, so a change caused by either the press or the contact shows up in the
    // comparison.
    const float before = progress();
    Press(step->node());
    JumpOnto(stranger);
    PhysicsSteps(5);
    EXPECT_TRUE(ColliderOf(step->node())->enabled()) << "not locked";
    EXPECT_FALSE(step->node().GetComponent<engine::TweenPosition>()->enabled()) << "no move onto a target";
    EXPECT_EQ(progress(), before);
    Release();
    EXPECT_EQ(LinesSaying(std::string(c.tool) + " finished: shine burst"), 0);
}

// Some tags belong to other steps, and "linetop" differs from the edge tag LineTop only in its
// case, so tags must match exactly.
INSTANTIATE_TEST_SUITE_P(Tags, ClothToolForeignTagTest,
                         ::testing::Values(ForeignCase{"SprayBottle", "LineLeft"}, ForeignCase{"SprayBottle", ""},
                                           ForeignCase{"Ironing", "LineBottom"},
                                           ForeignCase{"ChalkLines", "ShowerBottleL"},
                                           ForeignCase{"ChalkLines", "MeterTape"}, ForeignCase{"Pins", "Machine"},
                                           ForeignCase{"Scissor", "linetop"}));

}  // namespace
}  // namespace sewingtest
