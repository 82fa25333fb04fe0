#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>

#include "tests/game/sewing/GamePlayFixture.h"

namespace sewingtest {
namespace {

using Order = std::array<const char*, 4>;

class ChalkLinesTest : public GamePlayTest {
protected:
    void SetUp() override {
        GamePlayTest::SetUp();
        ShowChalkBox();
    }
    Node& tool() const { return chalk->node(); }
    // Pass only the four edge tags: operator[] would add a null node for an unknown one, which is
    // then dereferenced.
    engine::TextureWidget* LineOf(const char* tag) {
        return edges[tag]->GetComponentInChildren<engine::TextureWidget>(true);
    }
    // Read by name through the component's field table, so renaming the field breaks this at run
    // time, not at compile time.
    int linesCounter() const { return Field<int>(*chalk, "linesCounter"); }
    Node* Circle(std::size_t i) const { return chalk->greenCircles[i].get(); }
    // Looks the circle up in the game's own edge table, so the tests follow a reordering; 99 lies
    // outside the circles' range of 0 to 3.
    static std::size_t CircleOf(const char* tag) {
        for (const auto& e : game::ChalkLines::kEdges)
            if (e.tag == tag) return e.circle;
        return 99;
    }
};

// Each check sits one frame before its moment and two frames after it.
TEST_F(ChalkLinesTest, OneLineFollowsItsTimelineFromTheContact) {
    // Taken before the press, because the last check compares the chalk's final place with where
    // it lay untouched.
    const Vec3 rest = tool().position();
    Press(tool());
    for (std::size_t i = 0; i < 4; ++i) EXPECT_TRUE(Shown(Circle(i))) << "circles shown while held";
    const double t0 = Touch(tool(), *edges["LineLeft"]);
    engine::TextureWidget* line = LineOf("LineLeft");
    auto* stroke1 = chalk->positionTween(1);
    auto* stroke2 = chalk->positionTween(2);

    // The finger is still down here, so these switches come from the contact itself and not from
    // the release.
    EXPECT_FALSE(ColliderOf(*edges["LineLeft"])->enabled());
    EXPECT_FALSE(tool().GetComponent<engine::DragObject>()->enabled());
    EXPECT_FALSE(tool().GetComponent<game::ToolController>()->enabled());
    for (std::size_t i = 0; i < 4; ++i) EXPECT_FALSE(Shown(Circle(i))) << "circles hidden at the contact";
    EXPECT_EQ(linesCounter(), 1);
    Release();

    StepTo(t0 + 1.0 - kFrame);
    EXPECT_FALSE(loop->isPlaying());
    EXPECT_EQ(line->fillAmount, 0.0f);
    EXPECT_FALSE(stroke1->enabled());
    const Vec3 point = edges["LineLeft"]->position() + Vec3{0.08f, 0.21f, 0};
    EXPECT_GT(Vec3::Distance(tool().position(), point), 1e-3f);
    Frames(2);
    EXPECT_LT(Vec3::Distance(tool().position(), point), 0.02f) << "the move onto the edge takes 1 s";
    EXPECT_TRUE(loop->isPlaying());
    EXPECT_EQ(loop->clip, game::Singleton<game::SoundManager>::Instance(*world)->chalkSound);
    EXPECT_TRUE(stroke1->enabled());
    EXPECT_TRUE(stroke2->enabled()) << "the left edge's two strokes start together";
    EXPECT_GT(line->fillAmount, 0.0f);
    EXPECT_FALSE(chalk->positionTween(3)->enabled()) << "only this edge's strokes";

    // 50 physics steps of 0.02 to pass 0.999.
    StepTo(t0 + 2.0 - kFrame);
    EXPECT_LE(line->fillAmount, 0.999f);
    // Three frames, because the line fills in physics steps that do not line up with frames: 3/60
    // s is 0.05 s, or two and a half steps of 0.02.
    Frames(3);
    EXPECT_GT(line->fillAmount, 0.999f);

    StepTo(t0 + 2.2 - kFrame);
    EXPECT_TRUE(loop->isPlaying());
    EXPECT_FALSE(tool().GetComponent<game::ToolController>()->enabled());
    const Vec3 strokeEnd = tool().position();
    Frames(2);
    EXPECT_FALSE(loop->isPlaying());
    EXPECT_TRUE(tool().GetComponent<game::ToolController>()->enabled());
    EXPECT_LT(Vec3::Distance(tool().position(), rest), Vec3::Distance(strokeEnd, rest)) << "gliding back";
    // The controller is back on at 2.2 s but the collider waits for the glide to end, so the chalk
    // cannot be grabbed on its way home.
    EXPECT_FALSE(ColliderOf(tool())->enabled());

    StepTo(t0 + 3.2 - kFrame);
    EXPECT_FALSE(ColliderOf(tool())->enabled());
    Frames(2);
    EXPECT_TRUE(ColliderOf(tool())->enabled());
    EXPECT_TRUE(tool().GetComponent<engine::DragObject>()->enabled());
    EXPECT_LT(Vec3::Distance(tool().position(), rest), 0.02f) << "home where the child saw it";
}

// The screen gives each edge's path by its tag, and the chalk plays the stroke tweens its edge
// names: an edge's first stroke starts where the chalk lands on that edge, its second where and
// when the first ends, and no stroke is left that no edge plays.
TEST_F(ChalkLinesTest, EachEdgesStrokesRunOnFromWhereTheChalkLandsOnThatEdge) {
    const Vec3 stand = tool().parent()->position();  // the strokes' space: it is neither turned nor scaled
    std::size_t last = 0;
    for (const auto& e : game::ChalkLines::kEdges) {
        const Vec3 landing = edges.find(e.tag)->second->position() + Vec3{e.offset.x, e.offset.y, 0};
        const engine::TweenPosition* first = chalk->positionTween(e.firstStroke);
        ASSERT_NE(first, nullptr) << e.tag;
        EXPECT_LT(Vec3::Distance(stand + first->from, {landing.x, landing.y, stand.z}), kPixel) << e.tag;
        last = std::max(last, e.firstStroke);
        if (!e.secondStroke) continue;
        const engine::TweenPosition* second = chalk->positionTween(e.secondStroke);
        ASSERT_NE(second, nullptr) << e.tag;
        EXPECT_LT(Vec3::Distance(second->from, first->to), 1e-5f) << e.tag;
        EXPECT_FLOAT_EQ(second->delay, first->delay + first->duration) << e.tag;
        last = std::max(last, e.secondStroke);
    }
    EXPECT_EQ(chalk->positionTween(last + 1), nullptr);
}

class ChalkOrderTest : public ChalkLinesTest, public ::testing::WithParamInterface<Order> {};

TEST_P(ChalkOrderTest, FourEdgesInAnyOrderAllCountAndThePinContainerFollows) {
    Node* pinContainer = chalk->pinsContainer.get();
    for (const char* tag : GetParam()) {
        // Runs until two frames after the 3.2 s reset, since the next press needs the chalk's
        // collider on again.
        DrawLine(tag);
        EXPECT_GT(LineOf(tag)->fillAmount, 0.999f) << tag;
    }
    EXPECT_EQ(linesCounter(), 4);
    EXPECT_FALSE(ColliderOf(tool())->enabled()) << "the chalk is not to be taken again";
    EXPECT_FALSE(Shown(pinContainer));
    for (const char* tag : kEdgeTags) EXPECT_FALSE(ColliderOf(*edges[tag])->enabled()) << tag;
    // DrawLine stopped about 3.23 s after the contact, so one more second reaches 4.23 s, just
    // past the finish.
    Seconds(1.0);  // OnChalkFinished, 4.2 s after the last contact
    EXPECT_TRUE(Shown(pinContainer));
    for (const char* tag : kEdgeTags) EXPECT_TRUE(ColliderOf(*edges[tag])->enabled()) << "on for the pins: " << tag;
    EXPECT_TRUE(chalk->chalkBox->GetComponents<engine::TweenPosition>()[1]->enabled()) << "the box slides away";
    EXPECT_EQ(LinesSaying("ChalkLines finished: shine burst"), 1);
    Seconds(1.0);
    EXPECT_FALSE(Shown(chalk->chalkBox.get()));
    EXPECT_FALSE(ColliderOf(tool())->enabled());
}

// LineLeft, the edge with two strokes, is drawn first, last and second in these orders.
INSTANTIATE_TEST_SUITE_P(Orders, ChalkOrderTest,
                         ::testing::Values(Order{"LineLeft", "LineBottom", "LineTop", "LineRight"},
                                           Order{"LineRight", "LineTop", "LineBottom", "LineLeft"},
                                           Order{"LineTop", "LineLeft", "LineRight", "LineBottom"}));

TEST_F(ChalkLinesTest, AUsedCircleStaysInvisibleAndTheHintStaysOffAfterAContactUntilTurnGestureOn) {
    Node* hint = chalk->gesture.get();
    EXPECT_TRUE(Visible(hint)) << "the landing turned it on";
    DrawLine("LineTop");
    EXPECT_TRUE(Shown(hint)) << "a release shows the hint node";
    EXPECT_FALSE(Visible(hint)) << "its picture went off at the contact";

    Press(tool());
    EXPECT_FALSE(Shown(hint));
    for (const char* tag : kEdgeTags) EXPECT_EQ(Visible(Circle(CircleOf(tag))), std::string(tag) != "LineTop") << tag;
    Release();
    for (std::size_t i = 0; i < 4; ++i) EXPECT_FALSE(Shown(Circle(i)));
    chalk->TurnGestureOn();
    EXPECT_TRUE(Visible(hint));
}

}  // namespace
}  // namespace sewingtest
