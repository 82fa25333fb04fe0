// The creeping cloth on the stitching screen as its builder makes it (scene::
// BuildClothStitchingPanel), stepped by hand: the creep at any screen rate, the tilt chosen
// from posFinished while the cloth is held, the arrows' steps.
#include <gtest/gtest.h>

#include <optional>

#include "engine/core/World.h"
#include "game/core/GameManager.h"
#include "game/sewing/ClothStitchingMovement.h"
#include "game/sewing/ClothStitchingPanel.h"
#include "scene/sewing/StitchingScreen.h"
#include "tests/game/GameFixture.h"

namespace sewingtest {
namespace {

using engine::Vec3;
constexpr float kPx = engine::kWorldPerDesignPixel;

class ClothTest : public gametest::GameTest {
protected:
    void SetUp() override {
        {
            engine::World::ConstructionScope scope(*world);
            scene::BuildClothStitchingPanel(*world, world->CreateNode("Screen"));
        }
        movement = world->FindObjectOfType<game::ClothStitchingMovement>(true);
        ASSERT_NE(movement, nullptr);
        gm = game::Singleton<game::GameManager>::Instance(*world);
        Frames(1);
        // The cloth on its own: no pattern, so no contact with the needle ends the game.
        const auto* panel = world->FindObjectOfType<game::ClothStitchingPanel>();
        for (const auto* patterns : {&panel->patterns, &panel->gentlePatterns})
            for (const auto& pattern : *patterns) pattern->SetActive(false);
    }
    engine::Node& cloth() const { return movement->node(); }
    float Turn() const {
        const float z = cloth().localEulerAngles().z;
        return z > 180 ? z - 360 : z;
    }

    game::ClothStitchingMovement* movement = nullptr;
    game::GameManager* gm = nullptr;
};

// The mend: 0.002 world units per 1/60 s of game time, not per frame.
class CreepTest : public ClothTest, public testing::WithParamInterface<int> {};

TEST_P(CreepTest, TheClothRisesTheSameInASecondAtAnyScreenRateAndNotWhilePaused) {
    const int hz = GetParam();
    const float from = cloth().position().y;
    for (int i = 0; i < hz; ++i) world->Step(1.0 / hz);
    EXPECT_NEAR(cloth().position().y - from, 0.12f, 1e-4f);
    gm->PauseGame();
    const float paused = cloth().position().y;
    for (int i = 0; i < hz; ++i) world->Step(1.0 / hz);
    EXPECT_EQ(cloth().position().y, paused);
}

INSTANTIATE_TEST_SUITE_P(Rates, CreepTest, testing::Values(60, 144));

struct TiltCase {
    float x;                    // posFinished's local x, pixels
    std::optional<float> tilt;  // none: the tilt is left alone
    float clothLocalX = 0;      // pixels; the panel sits at the world's origin, so world x follows
};

std::ostream& operator<<(std::ostream& os, const TiltCase& c) {
    return os << "x " << c.x << " cloth x " << c.clothLocalX;
}

class TiltTest : public ClothTest, public testing::WithParamInterface<TiltCase> {};

TEST_P(TiltTest, HeldTheClothTakesTheTiltOfTheFirstMatchingRow) {
    const TiltCase& c = GetParam();
    constexpr float kUntouched = 20;
    cloth().localPosition.x = c.clothLocalX * kPx;
    cloth().SetLocalEulerAngles({0, 0, kUntouched});
    movement->posFinished->localPosition.x = c.x * kPx;
    movement->OnClothPressed();
    Frames(1);
    EXPECT_NEAR(Turn(), c.tilt.value_or(kUntouched), 1e-3f);
    // Imposed again every frame while the cloth is held.
    cloth().SetLocalEulerAngles({0, 0, kUntouched});
    Frames(1);
    EXPECT_NEAR(Turn(), c.tilt.value_or(kUntouched), 1e-3f);
}

// On and beside the bounds (all exclusive), where rows overlap (the first wins), the gaps the
// falling table leaves at -16 and -31, the ends at 73 and -72, and the band from -1 to 0 with
// its two conditions: the cloth's own x below 1 pixel, its world x above -1 (-540 pixels).
INSTANTIATE_TEST_SUITE_P(Tables, TiltTest,
                         testing::Values(TiltCase{0.5f, std::nullopt}, TiltCase{1, std::nullopt}, TiltCase{1.01f, 0.3f},
                                         TiltCase{3.5f, 0.3f}, TiltCase{4, 0.6f}, TiltCase{6, 1}, TiltCase{9, 1.3f},
                                         TiltCase{16.5f, 2.3f}, TiltCase{50, 8}, TiltCase{70, 11.3f},
                                         TiltCase{71, 11.6f}, TiltCase{72.99f, 11.6f}, TiltCase{73, std::nullopt},
                                         TiltCase{200, std::nullopt}, TiltCase{-1.01f, -0.3f}, TiltCase{-3.5f, -0.3f},
                                         TiltCase{-4, -0.6f}, TiltCase{-7, -1}, TiltCase{-15.9f, -2.3f},
                                         TiltCase{-16, std::nullopt}, TiltCase{-16.1f, -2.7f},
                                         TiltCase{-31, std::nullopt}, TiltCase{-56, -8.7f}, TiltCase{-71.99f, -11},
                                         TiltCase{-72, std::nullopt}, TiltCase{-200, std::nullopt}, TiltCase{0, 0},
                                         TiltCase{-1, 0}, TiltCase{-0.5f, 0, 0.99f}, TiltCase{-0.5f, std::nullopt, 1},
                                         TiltCase{-0.5f, 0, -539}, TiltCase{-0.5f, std::nullopt, -540}));

TEST_F(ClothTest, LetGoOfTheClothTheTiltStaysWhereTheArrowsPutIt) {
    movement->posFinished->localPosition.x = 50 * kPx;
    movement->OnClothPressed();
    Frames(1);
    ASSERT_NEAR(Turn(), 8, 1e-3f);
    gm->stichingThreadIndex = 2;
    movement->OnRightArrowClicked();
    Frames(3);
    EXPECT_NEAR(Turn(), 7, 1e-3f);
}

struct ArrowCase {
    int pattern;
    float clothLocalY;  // pixels
    float leftStep;
};

class ArrowTest : public ClothTest, public testing::WithParamInterface<ArrowCase> {};

TEST_P(ArrowTest, EachArrowTurnsTheClothByThePatternsStep) {
    const ArrowCase& c = GetParam();
    gm->stichingThreadIndex = c.pattern;
    cloth().localPosition.y = c.clothLocalY * kPx;
    movement->OnLeftArrowClicked();
    EXPECT_NEAR(Turn(), c.leftStep, 1e-3f);
    movement->OnRightArrowClicked();
    movement->OnRightArrowClicked();
    EXPECT_NEAR(Turn(), -c.leftStep, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Patterns, ArrowTest,
                         testing::Values(ArrowCase{0, 300, 1}, ArrowCase{0, 699.9f, 1}, ArrowCase{0, 700, 0.5f},
                                         ArrowCase{0, 1500, 0.5f}, ArrowCase{1, 300, 2}, ArrowCase{1, 900, 2},
                                         ArrowCase{2, 300, 1}, ArrowCase{2, 900, 1}, ArrowCase{3, 300, 0},
                                         ArrowCase{-1, 300, 0}));

TEST_F(ClothTest, AnArrowLetsGoOfTheClothEvenWhenItTurnsNothing) {
    movement->posFinished->localPosition.x = 50 * kPx;
    movement->OnClothPressed();
    Frames(1);
    gm->stichingThreadIndex = 7;
    movement->OnLeftArrowClicked();
    movement->posFinished->localPosition.x = 20 * kPx;
    Frames(1);
    EXPECT_NEAR(Turn(), 8, 1e-3f) << "no longer held: posFinished no longer tilts it";
}

TEST_F(ClothTest, AfterTheGameIsOverAnArrowTurnsTheClothButItNoLongerRises) {
    gm->stichingThreadIndex = 1;
    gm->IsGameOver = true;
    const Vec3 at = cloth().position();
    movement->OnLeftArrowClicked();
    Frames(30);
    EXPECT_NEAR(Turn(), 2, 1e-3f);
    EXPECT_EQ(cloth().position(), at);
}

}  // namespace
}  // namespace sewingtest
