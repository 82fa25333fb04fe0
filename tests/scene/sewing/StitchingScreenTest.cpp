#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "app/play/SeamView.h"
#include "engine/audio/AudioSource.h"
#include "engine/tween/Tween.h"
#include "game/menus/SoundManager.h"
#include "game/sewing/ClothStitchingMovement.h"
#include "game/sewing/ClothStitchingPanel.h"
#include "game/sewing/MachineNeedle.h"
#include "game/sewing/StitchingGuide.h"
#include "scene/sewing/StitchPatterns.h"
#include "tests/scene/SceneFixture.h"

namespace scenetest {
namespace {

using game::GameState;

// The stitching screen of a fresh installation, consent given, pushed as a tester would; every
// touch goes through the driver, as a child's finger would.
class StitchingScreenTest : public DrivenSceneTest {
protected:
    void SetUp() override {
        DrivenSceneTest::SetUp();
        Ok(driver->Push("ClothStitchingPanel"));
        started = world->time().time;
    }
    static bool Shown(const engine::Node* node) { return node && node->activeInHierarchy(); }

    game::MachineNeedle& needle() { return *world->FindObjectOfType<game::MachineNeedle>(); }
    game::ClothStitchingMovement& movement() { return *world->FindObjectOfType<game::ClothStitchingMovement>(); }
    engine::Node& cloth() { return movement().node(); }
    float ClothTurn() {
        const float z = cloth().localEulerAngles().z;
        return z > 180 ? z - 360 : z;
    }
    // Shows the screen again until the wanted pattern is drawn: as a dress's first seam, or as
    // the refresh shows it after a loss.
    void Draw(int pattern, bool retry = false) {
        for (int guard = 0; guard < 60 && (guard == 0 || gm().stichingThreadIndex != pattern); ++guard) {
            gm().isSeamRetry = retry;
            nav().PopMenuToState(GameState::ClothStitchingPanel);
            Frames(1);
        }
        ASSERT_EQ(gm().stichingThreadIndex, pattern);
        started = world->time().time;
    }
    engine::AudioSource& loopChannel() {
        return *game::Singleton<game::SoundManager>::Instance(*world)->inGameLoopAudioSource;
    }

    double started = 0;
};

TEST_F(StitchingScreenTest, LeftAloneTheNeedleTouchesASideAndTheRefreshStartsAfresh) {
    ASSERT_FALSE(gm().IsGameOver);
    EXPECT_TRUE(loopChannel().isPlaying());
    const float startY = cloth().position().y;
    Ok(driver->Wait(0.5));
    EXPECT_GT(cloth().position().y, startY) << "the cloth moves from the start";
    for (int guard = 0; guard < 30 * 60 && !gm().IsGameOver; ++guard) Frames(1);
    ASSERT_TRUE(gm().IsGameOver);
    EXPECT_TRUE(Shown(needle().crack.get()));
    EXPECT_TRUE(Shown(needle().refreshButton.get()));
    EXPECT_FALSE(needle().positionTween(0)->enabled()) << "the needle stops";
    EXPECT_FALSE(loopChannel().isPlaying());
    EXPECT_EQ(null.audio.PlayedPaths().back(), "Sounds/GameOver");
    Frames(1);
    EXPECT_FALSE(Shown(movement().gesture.get())) << "only the refresh is left to touch";
    const float lostAt = cloth().position().y;
    Ok(driver->Wait(1));
    EXPECT_EQ(cloth().position().y, lostAt) << "stopped for good";

    // Turned after the loss the cloth stays where it is, and further contacts change nothing.
    const float turn = ClothTurn();
    const std::size_t plays = null.audio.plays().size();
    for (int i = 0; i < 4; ++i) Ok(driver->Click("OnRightArrowClicked"));
    // The step depends on how far the cloth has crept (the straight seam turns finer later on).
    const float crept = cloth().localPosition.y / engine::kWorldPerDesignPixel;
    EXPECT_NEAR(ClothTurn() - turn, -4 * game::ClothStitchingMovement::ArrowStep(gm().stichingThreadIndex, crept),
                1e-3);
    EXPECT_EQ(cloth().position().y, lostAt);
    EXPECT_EQ(null.audio.plays().size(), plays) << "no second game-over sound";

    const auto* lost = world->FindObjectOfType<game::ClothStitchingPanel>();
    Ok(driver->Click("OnRefreshButtonCicked"));
    // The click first, then the fresh copy's sewing loop, which starts in the same frame.
    const std::vector<std::string> played = null.audio.PlayedPaths();
    ASSERT_GE(played.size(), 2u);
    EXPECT_EQ(played[played.size() - 2], "Sounds/ButtonClick");
    EXPECT_EQ(played.back(), "Sounds/SewingLoop");
    Frames(1);
    const auto* fresh = world->FindObjectOfType<game::ClothStitchingPanel>();
    EXPECT_NE(fresh, lost);
    EXPECT_FALSE(gm().IsGameOver);
    EXPECT_FALSE(Shown(needle().crack.get()));
    EXPECT_FALSE(Shown(needle().refreshButton.get()));
    EXPECT_TRUE(loopChannel().isPlaying());
    const float freshY = cloth().position().y;
    Frames(10);
    EXPECT_GT(cloth().position().y, freshY);
    EXPECT_EQ(LogLinesStartingWith("Cloth num ").size(), 2u);
}

// Each loss is forced with the right arrow, as an impatient child would. The dress's first seam
// is sewn on the drawn pattern's gentle lane, every seam the refresh starts on its own.
TEST_F(StitchingScreenTest, OverThirtyRefreshesEveryPatternIsDrawn) {
    std::set<int> drawn;
    for (int refresh = 0; refresh < 30; ++refresh) {
        drawn.insert(gm().stichingThreadIndex);
        const auto* panel = world->FindObjectOfType<game::ClothStitchingPanel>();
        ASSERT_EQ(panel->gentlePatterns.size(), panel->patterns.size());
        for (std::size_t i = 0; i < panel->patterns.size(); ++i) {
            const bool drawnNow = static_cast<int>(i) == gm().stichingThreadIndex;
            EXPECT_EQ(Shown(panel->gentlePatterns[i].get()), drawnNow && refresh == 0) << "refresh " << refresh;
            EXPECT_EQ(Shown(panel->patterns[i].get()), drawnNow && refresh > 0) << "refresh " << refresh;
        }
        for (int guard = 0; guard < 200 && !gm().IsGameOver; ++guard) Ok(driver->Click("OnRightArrowClicked"));
        ASSERT_TRUE(gm().IsGameOver);
        Ok(driver->Click("OnRefreshButtonCicked"));
        Frames(1);
    }
    EXPECT_EQ(drawn, (std::set<int>{0, 1, 2}));
}

// posFinished follows a third of the finger's sideways way: 100 px to the right is 30 px, which
// the rising table turns into 4.6 degrees; let go, the cloth keeps it.
TEST_F(StitchingScreenTest, HoldingTheClothAndSlidingTheFingerTiltsIt) {
    Ok(driver->Press("EventTrigger"));
    EXPECT_FALSE(Shown(movement().gesture.get()));
    const engine::Vec3 at = movement().posFinished->position();
    Ok(driver->MoveTo({at.x + 100 * engine::kWorldPerDesignPixel, at.y}));
    EXPECT_NEAR(ClothTurn(), 4.6f, 1e-3f);
    Ok(driver->Release());
    Frames(5);
    EXPECT_NEAR(ClothTurn(), 4.6f, 1e-3f);
    EXPECT_FALSE(gm().IsGameOver);
}

// Pushed to the right, the needle leaves the lane's middle: the hand shows the left arrow, the
// one on the lane's side, and close to the side the needle warns (its picture, one sound). Holding
// that arrow brings the needle back a step at a time; once it is back, both go. At the end of the
// game neither shows.
TEST_F(StitchingScreenTest, TheHintShowsTheArrowToTapAndANeedleNearASideWarns) {
    using Side = game::StitchingGuide::Side;
    Draw(0);
    const auto& guide = *world->FindObjectOfType<game::StitchingGuide>();
    const auto shownAt = [](const engine::Ref<engine::Node>& node, const std::string& button) {
        return node && node->activeInHierarchy() && node->parent() &&
               std::abs(node->position().x - node->parent()->Find(button)->position().x) < 1e-4f;
    };
    EXPECT_FALSE(Shown(guide.hint.get()));
    EXPECT_FALSE(Shown(guide.warning.get()));
    for (int guard = 0; guard < 40 && guide.hinted() == Side::None; ++guard) Ok(driver->Click("OnRightArrowClicked"));
    ASSERT_EQ(guide.hinted(), Side::Left);
    EXPECT_TRUE(shownAt(guide.hint, "LeftArrow"));
    EXPECT_GT(guide.NeedleOffLane(0), 0) << "right of the middle";
    EXPECT_FALSE(guide.warned());
    for (int guard = 0; guard < 40 && !guide.warned(); ++guard) Ok(driver->Click("OnRightArrowClicked"));
    ASSERT_TRUE(guide.warned());
    EXPECT_TRUE(Shown(guide.warning.get()));
    EXPECT_FALSE(gm().IsGameOver) << "warned before it breaks";
    EXPECT_EQ(Plays("Sounds/NeedleWarning"), 1);

    const float turned = ClothTurn();
    Ok(driver->Press("OnLeftArrowClicked"));
    for (int guard = 0; guard < 300 && guide.hinted() != Side::None; ++guard) Frames(1);
    Ok(driver->Release());
    EXPECT_EQ(guide.hinted(), Side::None);
    EXPECT_GE(ClothTurn() - turned, 3 * game::ClothStitchingMovement::ArrowStep(0, 0)) << "one hold, several steps";
    EXPECT_FALSE(Shown(guide.hint.get()));
    EXPECT_FALSE(Shown(guide.warning.get()));
    EXPECT_FALSE(gm().IsGameOver);

    for (int guard = 0; guard < 30 * 60 && !gm().IsGameOver; ++guard) Frames(1);
    ASSERT_TRUE(Shown(needle().crack.get())) << "left alone, the needle meets a side";
    Frames(1);
    EXPECT_FALSE(Shown(guide.hint.get()));
    EXPECT_FALSE(Shown(guide.warning.get()));
    EXPECT_EQ(Plays("Sounds/NeedleWarning"), 2) << "warned again on the way";
}

TEST_F(StitchingScreenTest, LeavingInMidSeamTakesTheSewingSoundWithIt) {
    ASSERT_TRUE(loopChannel().isPlaying());
    nav().PopMenuToState(GameState::MainMenu);
    Frames(1);
    EXPECT_FALSE(loopChannel().isPlaying());
}

// A child who watches the needle and taps an arrow when it strays from the middle of the lane,
// at most every fifth of a second (the autoplay's steering), sews every pattern to its end, a
// dress's first seam on its gentle lane in 14 to 22 s, a seam started again in 20 to 40 s; 1 s
// after the end the dress-up screen follows.
class ArrowsAloneTest : public StitchingScreenTest, public testing::WithParamInterface<std::tuple<int, bool>> {};

TEST_P(ArrowsAloneTest, SewThePatternToItsEnd) {
    const auto [pattern, retry] = GetParam();
    Draw(pattern, retry);
    const play::SeamView seam(*world);
    ASSERT_TRUE(seam);
    int sinceTap = play::SeamView::kFramesBetweenTaps, taps = 0;
    for (int guard = 0; guard < 45 * 60 && !gm().IsGameOver; ++guard) {
        const std::string_view tap = seam.SteeringTap();
        if (sinceTap >= play::SeamView::kFramesBetweenTaps && !tap.empty()) {
            Ok(driver->Click(tap));
            sinceTap = 2;
            ++taps;
            continue;
        }
        Frames(1);
        ++sinceTap;
    }
    ASSERT_TRUE(gm().IsGameOver);
    const double end = world->time().time;
    EXPECT_FALSE(Shown(needle().crack.get())) << "a side was touched";
    EXPECT_EQ(LogLinesStartingWith("MachineNeedle finished: shine burst").size(), 1u);
    EXPECT_GE(end - started, retry ? 20.0 : 14.0);
    EXPECT_LE(end - started, retry ? 40.0 : 22.0);
    EXPECT_GT(taps, 0);

    Seconds(0.95);
    EXPECT_EQ(nav().NavigationStackPeek(), GameState::ClothStitchingPanel);
    Seconds(0.1);
    EXPECT_EQ(nav().NavigationStackPeek(), GameState::DressupPanel);
}

INSTANTIATE_TEST_SUITE_P(Patterns, ArrowsAloneTest, testing::Combine(testing::Values(0, 1, 2), testing::Bool()),
                         [](const testing::TestParamInfo<std::tuple<int, bool>>& info) {
                             const auto pattern = static_cast<std::size_t>(std::get<0>(info.param));
                             return std::string(scene::StitchPatterns()[pattern].name) +
                                    (std::get<1>(info.param) ? "StartedAgain" : "FirstSeam");
                         });

}  // namespace
}  // namespace scenetest
