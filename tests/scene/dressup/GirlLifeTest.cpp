// The girl alive on every screen where she stands, through the start scene and the driver: she
// blinks within 6 s at a varied pace, smiles wide at a shine burst, giggles at a tap, looks at a
// tool held near her, holds still for the photo, and does none of it while the game is paused.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "game/dressup/CaptureScreenShot.h"
#include "game/dressup/GirlLife.h"
#include "game/rewards/EmitShineParticles.h"
#include "game/sewing/MeasurementTape.h"
#include "tests/scene/SceneFixture.h"

namespace scenetest {
namespace {

using game::GirlLife;

class GirlLifeTest : public DrivenSceneTest {
protected:
    // The girl of the screen on top: the one shown, and the last one built.
    GirlLife& Girl() {
        auto shown = world->FindComponentsByTypeName(GirlLife::kTypeName, false);
        EXPECT_FALSE(shown.empty()) << "no girl is shown";
        return *static_cast<GirlLife*>(shown.back());
    }
    void Run(const std::vector<std::string>& commands) {
        for (const std::string& c : commands) Ok(driver->Execute(c));
    }
    static bool Shown(const engine::Ref<engine::Node>& face) { return GirlLife::Shows(face); }
    // A finger's tap on the middle of her, through the real input path.
    void TapHer() {
        const auto* body = Girl().node().GetComponent<engine::BoxCollider>();
        ASSERT_NE(body, nullptr);
        engine::Vec2 corners[4];
        body->WorldCorners(corners);
        const engine::Vec2 at =
            world->viewport.WorldToScreen({(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f});
        ASSERT_EQ(world->input().HitTest(at), body) << "something covers her";
        world->input().PointerDown(at);
        Frames(1);
        world->input().PointerUp(at);
        Frames(1);
    }
    void Burst() { game::EmitShineParticles::Instance(*world)->EmitTheParticles(); }
    // Frames until she starts a blink, at most `seconds`; the game seconds it took, or -1.
    double SecondsToBlink(double seconds) {
        const int before = Girl().blinks();
        for (int frame = 1; frame <= seconds * 60; ++frame) {
            Frames(1);
            if (Girl().blinks() > before) return frame / 60.0;
        }
        return -1;
    }
};

struct Stage {
    const char* name;
    std::vector<std::string> commands;  // from the main menu, consent given
};

class GirlOnEveryStageTest : public GirlLifeTest, public ::testing::WithParamInterface<Stage> {};

TEST_P(GirlOnEveryStageTest, SheGigglesAtATapAndBlinksWithinSixSeconds) {
    Run(GetParam().commands);
    GirlLife& girl = Girl();
    EXPECT_TRUE(Shown(girl.eyesOpen));
    EXPECT_FALSE(Shown(girl.smileWide));

    const std::size_t played = null.audio.PlayedPaths().size();
    TapHer();
    EXPECT_EQ(girl.giggles(), 1);
    ASSERT_GT(null.audio.PlayedPaths().size(), played);
    EXPECT_EQ(null.audio.PlayedPaths().back(), "Sounds/Giggle");
    EXPECT_TRUE(Shown(girl.eyesHappy));
    EXPECT_FALSE(Shown(girl.eyesOpen));
    EXPECT_TRUE(Shown(girl.smileWide));
    Seconds(GirlLife::kGiggleSeconds + 0.05);
    EXPECT_FALSE(Shown(girl.eyesHappy));
    EXPECT_FALSE(Shown(girl.smileWide));

    ASSERT_GE(SecondsToBlink(6), 0) << "no blink within 6 s";
    EXPECT_TRUE(Shown(girl.eyesClosed));
    EXPECT_FALSE(Shown(girl.eyesOpen));
    Seconds(GirlLife::kBlinkSeconds + 0.02);
    EXPECT_FALSE(Shown(girl.eyesClosed));
    EXPECT_TRUE(Shown(girl.eyesOpen));
}

INSTANTIATE_TEST_SUITE_P(Stages, GirlOnEveryStageTest,
                         ::testing::Values(Stage{"MainMenu", {}}, Stage{"Measuring", {"push SelectionScene", "wait 1"}},
                                           Stage{"DressUp", {"push DressupPanel", "wait 0.5"}},
                                           Stage{"FinalPhoto", {"push FinalPanel", "wait 0.5"}},
                                           // The show over the dress grid, the locked dress 6 offered.
                                           Stage{"RewardShow",
                                                 {"push DressSelection", "wait 0.5", "click OnButtonClicked 6",
                                                  "wait 0.5", "click OnWatchVideoButtonClicked", "wait 0.3"}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GirlLifeTest, HerBlinksComeAtAVariedPace) {
    std::vector<double> gaps;
    for (int i = 0; i < 12; ++i) {
        const double gap = SecondsToBlink(GirlLife::kBlinkGapMax + GirlLife::kBlinkSeconds + 0.1);
        ASSERT_GT(gap, 0) << "blink " << i;
        gaps.push_back(gap);
    }
    const auto [shortest, longest] = std::minmax_element(gaps.begin(), gaps.end());
    EXPECT_GT(*longest - *shortest, 1.0) << "a metronome, not a girl";
}

TEST_F(GirlLifeTest, SheSmilesWideAtEveryBurstForAWhile) {
    GirlLife& girl = Girl();
    Burst();
    Frames(1);
    EXPECT_TRUE(Shown(girl.smileWide));
    Seconds(GirlLife::kSmileSeconds - 0.2);
    Burst();  // a second burst while she still smiles starts the smile afresh
    Seconds(0.5);
    EXPECT_TRUE(Shown(girl.smileWide));
    EXPECT_EQ(girl.smiles(), 2);
    Seconds(GirlLife::kSmileSeconds);
    EXPECT_FALSE(Shown(girl.smileWide));
}

TEST_F(GirlLifeTest, NoneOfItRunsWhileTheGameIsPaused) {
    GirlLife& girl = Girl();
    gm().PauseGame();
    const int blinks = girl.blinks();
    const std::size_t played = null.audio.PlayedPaths().size();
    Burst();
    TapHer();
    Seconds(12);
    EXPECT_EQ(girl.blinks(), blinks);
    EXPECT_EQ(girl.giggles(), 0);
    EXPECT_FALSE(Shown(girl.smileWide));
    EXPECT_FALSE(Shown(girl.eyesHappy));
    for (std::size_t i = played; i < null.audio.PlayedPaths().size(); ++i)
        EXPECT_NE(null.audio.PlayedPaths()[i], "Sounds/Giggle");

    // Once time runs again she smiles at the burst she saw, and blinks again.
    gm().UnPauseGame();
    Frames(1);
    EXPECT_TRUE(Shown(girl.smileWide));
    EXPECT_EQ(girl.smiles(), 1);
    EXPECT_GE(SecondsToBlink(GirlLife::kBlinkGapMax + 0.1), 0);
}

TEST_F(GirlLifeTest, SheLooksTowardATapeHeldNearHerAndAwayFromNoneFarOff) {
    Run({"push SelectionScene", "wait 1"});
    GirlLife& girl = Girl();
    const engine::Vec3 rest = girl.eyesOpen->localPosition;
    const engine::Vec3 eyes = girl.eyesOpen->position();
    Run({"press MeasurementTape", "move 0.6 -0.3", "wait 0.5"});  // right of her, below her eyes
    // Her eyes go all the way toward the tape: along its direction, on the edge of their reach.
    const engine::Vec3 tape = world->FindObjectOfType<game::MeasurementTape>()->node().position();
    const float dx = tape.x - eyes.x, dy = tape.y - eyes.y, d = std::hypot(dx, dy);
    EXPECT_NEAR(girl.look().x / girl.lookReach.x, dx / d, 0.02);
    EXPECT_NEAR(girl.look().y / girl.lookReach.y, dy / d, 0.02);
    EXPECT_FLOAT_EQ(girl.eyesOpen->localPosition.x, rest.x + girl.look().x);
    EXPECT_FLOAT_EQ(girl.eyesOpen->localPosition.y, rest.y + girl.look().y);

    Run({"move -1.7 -0.95", "wait 0.5"});  // the far corner: out of her sight
    EXPECT_EQ(girl.look().x, 0);
    EXPECT_EQ(girl.look().y, 0);
    Run({"move -0.5 0.5", "wait 0.5", "release", "wait 0.5"});  // let go near her: eyes back
    EXPECT_EQ(girl.look().x, 0);
    EXPECT_EQ(girl.eyesOpen->localPosition.x, rest.x);
}

TEST_F(GirlLifeTest, APhotoTakenMidBlinkShowsHerEyesOpenAndSmiling) {
    gm().isRate = true;  // as after an earlier dress: no rate-us pop-up comes over the photo
    Run({"push FinalPanel", "wait 0.3"});
    GirlLife& girl = Girl();
    ASSERT_GE(SecondsToBlink(6), 0);
    ASSERT_TRUE(girl.blinking());
    ASSERT_TRUE(driver->Click("OnClick").value("ok", false));  // the photo button
    const double flashEnds = world->time().time + game::CaptureScreenShot::kFlashSeconds;
    while (world->time().time < flashEnds + 0.02) {
        EXPECT_FALSE(girl.blinking()) << "at " << world->time().time;
        EXPECT_TRUE(Shown(girl.eyesOpen));
        EXPECT_TRUE(Shown(girl.smileWide));
        Frames(1);
    }
}

}  // namespace
}  // namespace scenetest
