#include <gtest/gtest.h>

#include <set>

#include "engine/tween/Tween.h"
#include "engine/ui/Widget.h"
#include "tests/engine/WorldFixture.h"

namespace enginetest {
namespace {

TEST_F(WorldTest, TweenPlaysForwardThenReverseAndResets) {
    Node& n = world.CreateNode("n");
    auto& tween = n.AddComponent<engine::TweenPosition>();
    tween.SetEnabled(false);
    tween.from = {0, 0, 0};
    tween.to = {1, 0, 0};
    tween.duration = 1;
    int finished = 0;
    tween.onFinished.push_back([&] { ++finished; });
    Frames(10);
    EXPECT_EQ(n.localPosition.x, 0);  // a disabled tween does not play

    // A play call enables the tween by itself; no SetEnabled(true) is needed after the disabling
    // above.
    tween.PlayForward();
    Seconds(0.5);
    EXPECT_NEAR(n.localPosition.x, 0.5f, 0.05f);
    // 1.1 s in all, past the 1 s duration: the value stops at exactly `to`, and the tween disables
    // itself and reports once.
    Seconds(0.6);
    EXPECT_FLOAT_EQ(n.localPosition.x, 1.0f);
    EXPECT_FALSE(tween.enabled());
    EXPECT_EQ(finished, 1);

    tween.PlayReverse();
    Seconds(1.1);
    EXPECT_FLOAT_EQ(n.localPosition.x, 0.0f);
    EXPECT_EQ(finished, 2);

    tween.PlayForward();
    Seconds(1.1);
    tween.ResetToBeginning();
    EXPECT_FLOAT_EQ(n.localPosition.x, 0.0f);
}

// A window's first frame takes no time; a pop-up's scale-in started then stayed at its start size.
TEST_F(WorldTest, ATweenStartedOnAFrameThatTakesNoTimeStillPlaysBothWays) {
    Node& n = world.CreateNode("n");
    auto& tween = n.AddComponent<engine::TweenScale>();
    tween.SetEnabled(false);
    tween.from = {0.6f, 0.6f, 1};
    tween.to = engine::Vec3::One();
    tween.duration = 0.4f;
    for (const bool forward : {true, false}) {
        forward ? tween.PlayForward() : tween.PlayReverse();
        world.Step(0.0);
        EXPECT_TRUE(tween.enabled());
        Seconds(0.5);
        EXPECT_FLOAT_EQ(n.localScale.x, forward ? 1.0f : 0.6f);
        EXPECT_FALSE(tween.enabled());
    }
}

TEST_F(WorldTest, ASteppedPulseShowsOnlyItsFewSizesAndReachesBothEnds) {
    Node& n = world.CreateNode("n");
    auto& pulse = n.AddComponent<engine::TweenScale>();
    pulse.from = {1, 1, 1};
    pulse.to = {2, 2, 1};
    pulse.duration = 0.9f;
    pulse.curve = engine::Curve::EaseInOut;
    pulse.style = engine::TweenStyle::PingPong;
    pulse.steps = 4;
    std::set<float> sizes;
    for (int i = 0; i < 240; ++i) {
        Frames(1);
        sizes.insert(n.localScale.x);
    }
    EXPECT_EQ(sizes, (std::set<float>{1.0f, 1.25f, 1.5f, 1.75f, 2.0f}));
}

TEST_F(WorldTest, TweenDelayAndTimeScale) {
    Node& n = world.CreateNode("n");
    auto& a = n.AddComponent<engine::TweenAlpha>();
    n.AddComponent<engine::TextureWidget>();
    a.from = 0;
    a.to = 1;
    a.delay = 0.5f;
    a.duration = 0.5f;
    a.ignoreTimeScale = false;
    a.ResetToBeginning();
    world.time().timeScale = 0;
    Seconds(2);
    EXPECT_FLOAT_EQ(n.GetComponent<engine::Widget>()->alpha(), 0.0f);
    world.time().timeScale = 1;
    // 0.45 s is still inside the 0.5 s delay. The 0.6 s after it make 1.05 s, past delay and
    // duration together.
    Seconds(0.45);
    EXPECT_FLOAT_EQ(n.GetComponent<engine::Widget>()->alpha(), 0.0f);
    Seconds(0.6);
    EXPECT_FLOAT_EQ(n.GetComponent<engine::Widget>()->alpha(), 1.0f);
}

TEST_F(WorldTest, BeginDrivesTheFirstPositionTweenToAWorldPoint) {
    Node& parent = world.CreateNode("parent");
    parent.localPosition = {1, 1, 0};
    Node& n = parent.AddChild("n");
    auto& first = n.AddComponent<engine::TweenPosition>();
    first.SetEnabled(false);
    auto& second = n.AddComponent<engine::TweenPosition>();
    second.SetEnabled(false);
    // Reuses the node's first position tween instead of adding a third. Under a parent at (1, 1),
    // the world point (0.5, 0.25) is local (-0.5, -0.75).
    auto& driven = engine::TweenPosition::Begin(n, 1.0f, {0.5f, 0.25f, 0}, true);
    EXPECT_EQ(&driven, &first);
    Seconds(1.1);
    EXPECT_NEAR(n.position().x, 0.5f, 1e-5);
    EXPECT_NEAR(n.position().y, 0.25f, 1e-5);
    EXPECT_FALSE(second.enabled());
}

TEST_F(WorldTest, MoveToArrivesAndRemovesItself) {
    Node& n = world.CreateNode("n");
    bool arrived = false;
    // The callback is set before time moves on. The component is gone after arrival, so the
    // returned reference must not be kept.
    engine::MoveTo::Begin(n, {0.3f, -0.3f, 0}, 0.5f).onArrived = [&] { arrived = true; };
    Seconds(0.6);
    EXPECT_TRUE(arrived);
    EXPECT_NEAR(n.position().x, 0.3f, 1e-5);
    EXPECT_EQ(n.GetComponent<engine::MoveTo>(), nullptr);
}

}  // namespace
}  // namespace enginetest
