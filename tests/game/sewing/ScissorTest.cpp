#include <gtest/gtest.h>

#include <array>
#include <string>

#include "tests/game/sewing/GamePlayFixture.h"

namespace sewingtest {
namespace {

using Order = std::array<const char*, 4>;

class ScissorTest : public GamePlayTest {
protected:
    void SetUp() override {
        GamePlayTest::SetUp();
        ShowScissors();
    }
    Node& tool() const { return scissor->node(); }
    // Pictures are compared by address, so a check passes only for the very texture object the
    // scissors hold.
    const engine::Texture* Picture() const { return tool().GetComponent<engine::TextureWidget>()->texture().get(); }
    int cuttingCounter() const { return Field<int>(*scissor, "cuttingCounter"); }
    float Turn() const {
        // Folds angles above 180 to their negative equals: 343.3 becomes -16.7. Without it a tool
        // resting at 359.95 would look far from 0.
        const float z = tool().localEulerAngles().z;
        return z > 180 ? z - 360 : z;
    }
    engine::TweenPosition* CutOf(const std::string& tag) const {
        if (tag == "LineLeft") return scissor->leftCutOnShirt.get();
        if (tag == "LineTop") return scissor->topCutOnShirt.get();
        if (tag == "LineRight") return scissor->rightCutOnShirt.get();
        // Any tag other than the three above yields the bottom strip.
        return scissor->bottomCutOnShirt.get();
    }
};

// Each check sits one frame before its moment and two frames after it.
TEST_F(ScissorTest, OneCutFollowsItsTimelineFromTheContact) {
    // Taken before the contact, because the glide back is later judged by its distance to this
    // place.
    const Vec3 rest = tool().position();
    const double t0 = Touch(tool(), *edges["LineLeft"]);
    EXPECT_FALSE(ColliderOf(*edges["LineLeft"])->enabled());
    EXPECT_FALSE(tool().GetComponent<game::ToolController>()->enabled());
    EXPECT_TRUE(scissor->rotationTween(0)->enabled()) << "the left edge turns the scissors at the contact";
    // The cut is counted at the contact, three seconds before its strip falls.
    EXPECT_EQ(cuttingCounter(), 1);
    Release();

    StepTo(t0 + 1.0 - kFrame);
    EXPECT_EQ(Picture(), scissor->scissorOnScreen.get());
    EXPECT_FALSE(loop->isPlaying());
    EXPECT_NEAR(Turn(), -16.7f, 0.1f);
    Frames(2);
    EXPECT_EQ(Picture(), scissor->cuttinScissor.get()) << "snipping: closed first";
    EXPECT_TRUE(loop->isPlaying());
    EXPECT_EQ(loop->clip, game::Singleton<game::SoundManager>::Instance(*world)->scissorSound);
    // Rotation tween 0 is the turn made at the contact; tweens 1 and 2 are the strokes along the
    // left edge, run as pairs of move and turn.
    for (std::size_t i : {1u, 2u}) {
        EXPECT_TRUE(scissor->positionTween(i)->enabled()) << i;
        EXPECT_TRUE(scissor->rotationTween(i)->enabled()) << i;
    }
    EXPECT_FALSE(scissor->positionTween(3)->enabled()) << "only this edge's strokes";
    // The pictures alternate every 0.2 s: closed at 1.0, open at 1.2, closed again at 1.4.
    StepTo(t0 + 1.2 + 2 * kFrame);
    EXPECT_EQ(Picture(), scissor->scissorOnScreen.get()) << "open 0.2 s later";
    StepTo(t0 + 1.4 + 2 * kFrame);
    EXPECT_EQ(Picture(), scissor->cuttinScissor.get());

    StepTo(t0 + 3.0 - kFrame);
    EXPECT_TRUE(loop->isPlaying());
    EXPECT_FALSE(CutOf("LineLeft")->enabled());
    EXPECT_FALSE(tool().GetComponent<game::ToolController>()->enabled());
    const Vec3 strokeEnd = tool().position();
    Frames(2);
    EXPECT_FALSE(loop->isPlaying());
    EXPECT_TRUE(CutOf("LineLeft")->enabled()) << "the strip falls away";
    EXPECT_FALSE(scissor->rotationTween(0)->forward()) << "turning back";
    EXPECT_TRUE(tool().GetComponent<game::ToolController>()->enabled());
    EXPECT_LT(Vec3::Distance(tool().position(), rest), Vec3::Distance(strokeEnd, rest)) << "gliding back";
    // The controller is back already, but the collider stays off during the glide home so that the
    // scissors cannot be taken on the way.
    EXPECT_FALSE(ColliderOf(tool())->enabled());

    StepTo(t0 + 4.0 - kFrame);
    EXPECT_FALSE(ColliderOf(tool())->enabled());
    Frames(2);
    EXPECT_TRUE(ColliderOf(tool())->enabled());
    EXPECT_TRUE(tool().GetComponent<engine::DragObject>()->enabled());
    EXPECT_NEAR(Turn(), 0.0f, 0.1f);
    // The snipping may stop on either picture, so the current one is noted instead of expecting a
    // fixed one. A further second would cover about five changes if the alternation still ran.
    const engine::Texture* stopped = Picture();
    Seconds(1);
    EXPECT_EQ(Picture(), stopped) << "the snipping stopped where it stood";
    EXPECT_FALSE(scissor->IsInvoking("ScissorClosed"));
    EXPECT_LT(Vec3::Distance(tool().position(), rest), 0.02f) << "home";
}

TEST_F(ScissorTest, BeforeTheFirstCutAReleaseLaysTheScissorsOnTheTableAfterItTheyKeepTheirPicture) {
    EXPECT_EQ(Picture(), scissor->scissorOnTable.get());
    Press(tool());
    EXPECT_EQ(Picture(), scissor->scissorOnScreen.get());
    Release();
    EXPECT_EQ(Picture(), scissor->scissorOnTable.get());
    EXPECT_EQ(LinesSaying("turning on"), 1);

    Cut("LineTop");
    Press(tool());
    EXPECT_EQ(Picture(), scissor->scissorOnScreen.get());
    MovePointerBy({0.05f, 0});
    Release();
    EXPECT_EQ(Picture(), scissor->scissorOnScreen.get()) << "not laid on the table again";
}

TEST_F(ScissorTest, AReleaseDuringACutShowsTheHintNodeButItStaysInvisibleUntilTurnGestureOn) {
    Node* hint = scissor->gesture.get();
    EXPECT_TRUE(Visible(hint)) << "the landing turned it on";
    EXPECT_EQ(LinesSaying("invoke being called"), 1);
    // The contact switches off the hint's picture, and the release below activates only its node,
    // so the hint stays unseen until TurnGestureOn restores the picture.
    Touch(tool(), *edges["LineBottom"]);
    EXPECT_EQ(LinesSaying("invoke call"), 1) << "the bottom edge's line";
    Release();
    EXPECT_TRUE(Shown(hint));
    EXPECT_FALSE(Visible(hint));
    scissor->TurnGestureOn();
    EXPECT_TRUE(Visible(hint));
}

// The screen gives each edge's path by its tag, and the scissors play the tweens their edge
// names: an edge's first stroke starts where the scissors land on that edge, turned as its contact
// turn leaves them (as they rest without one), its second where and when the first ends, and its
// cut tween lets fall the strip along that edge.
TEST_F(ScissorTest, EachEdgesStrokesRunOnFromWhereTheScissorsLandOnThatEdge) {
    const Vec3 holder = tool().parent()->position();  // the strokes' space: it is neither turned nor scaled
    const auto move = [&](int i) { return scissor->positionTween(static_cast<std::size_t>(i)); };
    const auto turn = [&](int i) { return scissor->rotationTween(static_cast<std::size_t>(i)); };
    for (const auto& e : game::Scissor::kEdges) {
        const Node& edge = *edges.find(e.tag)->second;
        const Vec3 landing = edge.position() + Vec3{e.offset.x, e.offset.y, 0};
        ASSERT_NE(move(e.firstStroke), nullptr) << e.tag;
        EXPECT_LT(Vec3::Distance(holder + move(e.firstStroke)->from, {landing.x, landing.y, holder.z}), kPixel)
            << e.tag;
        if (e.strokeTurns) {
            const float landed = e.contactTurn >= 0 ? turn(e.contactTurn)->to.z : 0.0f;
            EXPECT_NEAR(turn(e.firstStroke)->from.z, landed, 1e-4f) << e.tag;
        }
        if (e.secondStroke >= 0) {
            ASSERT_NE(move(e.secondStroke), nullptr) << e.tag;
            EXPECT_LT(Vec3::Distance(move(e.secondStroke)->from, move(e.firstStroke)->to), 1e-5f) << e.tag;
            EXPECT_FLOAT_EQ(move(e.secondStroke)->delay, move(e.firstStroke)->delay + move(e.firstStroke)->duration)
                << e.tag;
            if (e.strokeTurns) {
                EXPECT_NEAR(turn(e.secondStroke)->from.z, turn(e.firstStroke)->to.z, 1e-4f) << e.tag;
            }
        }
        const Vec3 strip = CutOf(std::string(e.tag))->node().position();
        for (const auto& other : game::Scissor::kEdges)
            EXPECT_LE(Vec3::Distance(strip, edge.position()),
                      Vec3::Distance(CutOf(std::string(other.tag))->node().position(), edge.position()))
                << e.tag << "'s cut lets fall the strip along it, not the one along " << other.tag;
    }
}

class ScissorOrderTest : public ScissorTest, public ::testing::WithParamInterface<Order> {};

TEST_P(ScissorOrderTest, FourCutsInAnyOrderFadeTheRestAndTheScissorsSnipOnUntilThePanelGoes) {
    for (const char* tag : GetParam()) {
        Cut(tag);
        EXPECT_EQ(CutOf(tag)->factor(), 1.0f) << "the strip has fallen: " << tag;
        // Unlike the pinning step, which opens the edges again at its end, a cut leaves its edge
        // closed.
        EXPECT_FALSE(ColliderOf(*edges[tag])->enabled()) << "cut once, for good: " << tag;
    }
    EXPECT_EQ(cuttingCounter(), 4);
    EXPECT_EQ(LinesSaying("Scissor finished: shine burst"), 1);
    // The container carries more than one TweenPosition, and the second is the slide away, so the
    // order of these components matters.
    EXPECT_TRUE(scissor->scissorContainer->GetComponents<engine::TweenPosition>()[1]->enabled()) << "slides away";
    // An assert, because with an empty list the loops over extraObjects would pass without
    // checking anything.
    ASSERT_GE(scissor->extraObjects.size(), 16u) << "strips, chalk lines, pins";
    for (const auto& fade : scissor->extraObjects) EXPECT_TRUE(fade->enabled());
    // The end of the step is only scheduled at this point, so the panel and the scissors still
    // exist for the checks that follow.
    EXPECT_TRUE(scissor->IsInvoking("OnScissorFinished"));
    // Still snipping: the alternation is not cancelled after the fourth cut.
    const engine::Texture* now = Picture();
    Seconds(0.25);
    EXPECT_NE(Picture(), now);
    Seconds(1.0);
    // (The pins never left their hidden cushion in this fixture; the screen test sees them fade.)
    for (const auto& fade : scissor->extraObjects) {
        if (!Shown(&fade->node())) continue;
        EXPECT_EQ(fade->node().GetComponent<engine::Widget>()->alpha(), 0.0f) << fade->node().name();
    }
    // The fade must take only the extra objects; the cloth itself keeps its full alpha.
    EXPECT_EQ(panel->cloths[0]->alpha(), 1.0f) << "the cut cloth stays";
}

// The orders end on the bottom, the left and the top edge, so the finish cannot depend on one
// particular edge coming last.
INSTANTIATE_TEST_SUITE_P(Orders, ScissorOrderTest,
                         ::testing::Values(Order{"LineLeft", "LineTop", "LineRight", "LineBottom"},
                                           Order{"LineBottom", "LineRight", "LineTop", "LineLeft"},
                                           Order{"LineRight", "LineLeft", "LineBottom", "LineTop"}));

}  // namespace
}  // namespace sewingtest
