#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/game/sewing/GamePlayFixture.h"

namespace sewingtest {
namespace {

class SprayAndIronTest : public GamePlayTest {
protected:
    Node& bottle() const { return spray->node(); }
    Node& ironNode() const { return iron->node(); }
    float Dot(int i) const { return spray->waterDots[static_cast<std::size_t>(i)]->alpha(); }
    float Crease(int i) const { return iron->silwats[static_cast<std::size_t>(i)]->alpha(); }
    float Progress() const { return spray->progressBarFiller->GetComponent<engine::TextureWidget>()->fillAmount; }
    // Holds the tool over the cloth: the contact begins in the next physics step, which counts
    // nothing (the effect grows while the contact continues).
    void HoldOverCloth(Node& tool) {
        Press(tool);
        JumpOnto(*sheet);
        const float before = Progress();
        PhysicsSteps(1);
        ASSERT_EQ(Progress(), before) << "the first step of contact only begins it";
    }
    // The spraying done, as a child does it: the iron is shown and can be taken a second later.
    void SprayAll() {
        HoldOverCloth(bottle());
        PhysicsSteps(500);
        Release();
        ASSERT_TRUE(Field<bool>(*spray, "isCompleted"));
        Seconds(1.1);
    }
    static float SentTo(const engine::Component& step) { return step.GetField("otherPos")[0].get<float>(); }
};

TEST_F(SprayAndIronTest, FourDotsFadeInOverFiveHundredStepsOfContactAndTheIronComes) {
    EXPECT_TRUE(Shown(spray->progressBar.get())) << "shown on the bottle's first frame";
    EXPECT_FALSE(Shown(&ironNode()));
    HoldOverCloth(bottle());
    EXPECT_TRUE(loop->isPlaying());
    EXPECT_EQ(loop->clip, game::Singleton<game::SoundManager>::Instance(*world)->spraySound);

    // 499 x 0.002 = 0.998, just short of the 0.999 a dot has to pass. The single step further down
    // brings 1.0, so the two calls pin completion to exactly the 500th step.
    PhysicsSteps(499);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(Dot(i), 0.998f, 1e-4f) << i;
    EXPECT_NEAR(Progress(), 0.998f, 1e-4f) << "the bar grows with contact time";
    EXPECT_FALSE(Field<bool>(*spray, "isCompleted"));
    EXPECT_TRUE(ColliderOf(bottle())->enabled());

    PhysicsSteps(1);
    EXPECT_TRUE(Field<bool>(*spray, "isCompleted"));
    EXPECT_FALSE(ColliderOf(bottle())->enabled());
    // With collider, dragging and controller all off, a finished bottle can neither be picked up
    // again nor glide home against its send-off.
    EXPECT_FALSE(bottle().GetComponent<engine::DragObject>()->enabled());
    EXPECT_FALSE(bottle().GetComponent<game::ToolController>()->enabled());
    EXPECT_FLOAT_EQ(SentTo(*spray), -4.0f) << "four dots passed 0.999 in the same step";
    EXPECT_TRUE(Shown(&ironNode()));
    EXPECT_FALSE(loop->isPlaying());
    EXPECT_TRUE(sparkles->emitting);

    // The send-off takes a second; the two extra frames allow for the frame in which it starts and
    // the one in which it ends.
    Seconds(1.0 + 2 * kFrame);
    EXPECT_LT(bottle().position().x, -3.9f) << "sent off to the left";
    EXPECT_FALSE(Shown(spray->progressBar.get()));
    EXPECT_EQ(Progress(), 0.0f);
    for (const auto& crease : spray->silwats) EXPECT_TRUE(crease->enabled()) << "on for the iron";
}

TEST_F(SprayAndIronTest, ReleaseStopsSprayAndSoundAtOnceAndAPressResumesFromTheProgressReached) {
    HoldOverCloth(bottle());
    PhysicsSteps(100);
    ASSERT_TRUE(loop->isPlaying());
    // The cloth's centre is the world's: the bottle faces right there and sprays from the left.
    ASSERT_TRUE(spray->leftShower->emitting);

    Release();
    // Taken after the release, so anything still growing during the next two seconds would show as
    // a difference.
    const float reached = Dot(0);
    EXPECT_FALSE(loop->isPlaying());
    EXPECT_FALSE(spray->leftShower->emitting);
    EXPECT_FALSE(spray->rightShower->emitting);
    Seconds(2);
    EXPECT_FLOAT_EQ(Dot(0), reached) << "progress survives a release";

    HoldOverCloth(bottle());
    EXPECT_TRUE(loop->isPlaying());
    PhysicsSteps(50);
    // 50 x 0.002 = 0.1 on top of what was reached. The step that begins the new contact is spent
    // inside HoldOverCloth and adds nothing.
    EXPECT_NEAR(Dot(0), reached + 0.1f, 1e-4f);
}

TEST_F(SprayAndIronTest, TheBottleFacesTheMiddleAndSpraysFromTheSideThatFacesIt) {
    EXPECT_NEAR(bottle().rotation().EulerAngles().y, 180.0f, 1e-3f) << "resting on the right half";
    Press(bottle());
    Frames(1);
    EXPECT_TRUE(spray->rightShower->emitting) << "held: sprays at once, over the cloth or not";
    EXPECT_FALSE(spray->leftShower->emitting);
    EXPECT_EQ(bottle().localScale, Vec3::One()) << "the pulse stops at the press";
    // Carries the bottle across the middle to the left half, where it must turn from 180 to 0
    // degrees and change showers.
    MovePointerBy({-1.5f, 0});
    EXPECT_NEAR(bottle().rotation().EulerAngles().y, 0.0f, 1e-3f);
    EXPECT_TRUE(spray->leftShower->emitting);
    EXPECT_FALSE(spray->rightShower->emitting);
    Frames(10);
    EXPECT_NEAR(bottle().rotation().EulerAngles().y, 0.0f, 1e-3f) << "steady, frame after frame";
    // The showers hang at the nozzle, which faces the middle with the bottle.
    EXPECT_GT(spray->leftShower->node().position().x, bottle().position().x);
}

// Marks that start level fade together and complete together; one ahead completes alone.
struct SendOffCase {
    bool ironing;
    float firstMarkStart;  // the others start at 0 (dots) or 1 (creases)
    float sentTo;
};

class SendOffTest : public SprayAndIronTest, public ::testing::WithParamInterface<SendOffCase> {};

// The target moves left by one for each mark that finishes in the completing step. Four level
// marks finish together at step 500 and give -4. A dot started at 0.5 reaches 1.0 at step 250,
// while the others are only at about 0.5, so it finishes alone and gives -1.
TEST_P(SendOffTest, EveryMarkPassingInTheSameStepSendsTheToolOneUnitFurtherLeft) {
    const SendOffCase c = GetParam();
    if (c.ironing) {
        SprayAll();
        // Set after the spraying and before the contact, so the iron's first counted step already
        // starts from this value.
        iron->silwats[0]->SetAlpha(c.firstMarkStart);
        HoldOverCloth(ironNode());
        EXPECT_TRUE(loop->isPlaying());
        EXPECT_EQ(loop->clip, game::Singleton<game::SoundManager>::Instance(*world)->ironingSound);
        PhysicsSteps(500);
        EXPECT_TRUE(Field<bool>(*iron, "isCompleted"));
        EXPECT_FLOAT_EQ(SentTo(*iron), c.sentTo);
        EXPECT_TRUE(Shown(iron->chalkBox.get()));
    } else {
        spray->waterDots[0]->SetAlpha(c.firstMarkStart);
        HoldOverCloth(bottle());
        PhysicsSteps(500);
        EXPECT_TRUE(Field<bool>(*spray, "isCompleted"));
        EXPECT_FLOAT_EQ(SentTo(*spray), c.sentTo);
    }
}

// The starting values mirror each other: 0 is an untouched dot and 1 an untouched crease, while
// 0.5 is halfway for both.
INSTANTIATE_TEST_SUITE_P(Marks, SendOffTest,
                         ::testing::Values(SendOffCase{false, 0.0f, -4.0f}, SendOffCase{false, 0.5f, -1.0f},
                                           SendOffCase{true, 1.0f, -4.0f}, SendOffCase{true, 0.5f, -1.0f}));

TEST_F(SprayAndIronTest, TheIronSteamsWhileItIronsAndGlidesHomeOnlyFromASecondAfterItIsShown) {
    EXPECT_FALSE(ironNode().GetComponent<game::ToolController>()->enabled());
    HoldOverCloth(bottle());
    PhysicsSteps(500);
    Release();
    ASSERT_TRUE(Shown(&ironNode()));
    const Vec3 rest = ironNode().position();

    // Taken and let go at once: it stays where it was left until its controller is on, then
    // glides to where it was shown.
    Press(ironNode());
    MovePointerBy({-0.3f, 0.1f});
    Release();
    Seconds(0.5);
    // Half a second after the release the iron still lies 0.3 to the left, which shows that no
    // glide runs while its controller is off.
    EXPECT_NEAR(ironNode().position().x, rest.x - 0.3f, 1e-3f);
    Seconds(0.6);
    EXPECT_TRUE(ironNode().GetComponent<game::ToolController>()->enabled());
    Seconds(1.5);
    EXPECT_LT(Vec3::Distance(ironNode().position(), rest), 0.01f) << "home";

    HoldOverCloth(ironNode());
    PhysicsSteps(100);
    EXPECT_TRUE(iron->smoke->emitting);
    // 1 - 100 x 0.002 = 0.8. Any crease would do here, as they all start level.
    EXPECT_NEAR(Crease(2), 0.8f, 1e-4f);
    Release();
    EXPECT_FALSE(iron->smoke->emitting);
    EXPECT_FALSE(loop->isPlaying());
    Seconds(1.5);  // home, off the cloth
    HoldOverCloth(ironNode());
    // 400 steps complete the ironing only because the 100 before the release still count; together
    // they make the full 500.
    PhysicsSteps(400);
    EXPECT_TRUE(Field<bool>(*iron, "isCompleted"));
    EXPECT_FALSE(iron->smoke->emitting);
    EXPECT_FALSE(loop->isPlaying());
    Seconds(1.1);
    EXPECT_FALSE(Shown(iron->progressBar.get()));
}

// The iron dries the spray's water with the creases, and a completion that comes with water
// still on the cloth (one crease ahead) dries the rest: the chalk meets a clean cloth, and the
// end of the cutting does not bring the water back.
TEST_F(SprayAndIronTest, TheIronDriesTheWaterAndLeavesTheClothClean) {
    SprayAll();
    for (int i = 0; i < 4; ++i) ASSERT_GT(Dot(i), 0.999f) << i;
    iron->silwats[0]->SetAlpha(0.5f);
    HoldOverCloth(ironNode());
    PhysicsSteps(100);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(Dot(i), Crease(1), 1e-4f) << "fading with the creases: " << i;
    PhysicsSteps(150);
    ASSERT_TRUE(Field<bool>(*iron, "isCompleted"));
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Dot(i), 0.0f) << "dried at the completion: " << i;
    for (const auto& fade : scissor->extraObjects)
        for (const auto& dot : spray->waterDots) EXPECT_NE(&fade->node(), &dot->node()) << "faded in again";
}

// TurnGestureOn is what the scene calls; the hint follows each tool's own rule.
TEST_F(SprayAndIronTest, TheBottlesHintComesBackOnlyWhileIdleAndDotZeroIsNotYetOpaque) {
    Node* hint = spray->gesture.get();
    ASSERT_TRUE(Shown(hint));
    Press(bottle());
    EXPECT_FALSE(Shown(hint));
    // Called directly to show that the request is refused while the bottle is held, and granted
    // below once it is free.
    spray->TurnGestureOn();
    EXPECT_FALSE(Shown(hint)) << "held";
    Release();
    EXPECT_FALSE(Shown(hint)) << "a release shows nothing";
    spray->TurnGestureOn();
    EXPECT_TRUE(Shown(hint));

    // 0.9995 is above 0.999, but it is set by hand with no contact step to act on it, so
    // isCompleted stays false. The press then hides the hint shown above, and only dot 0 can keep
    // it from coming back.
    spray->waterDots[0]->SetAlpha(0.9995f);
    Press(bottle());
    Release();
    spray->TurnGestureOn();
    EXPECT_FALSE(Shown(hint)) << "dot 0 is fully visible, though spraying is not complete";
    EXPECT_FALSE(Field<bool>(*spray, "isCompleted"));
}

TEST_F(SprayAndIronTest, TheIronsHintComesAfterItPopsUpAndNeverWhileHeldOrDone) {
    Node* hint = iron->gesture.get();
    EXPECT_FALSE(Shown(hint));
    SprayAll();
    EXPECT_TRUE(Shown(hint)) << "the pop-up's end calls TurnGestureOn";
    Press(ironNode());
    EXPECT_FALSE(Shown(hint));
    iron->TurnGestureOn();
    EXPECT_FALSE(Shown(hint));
    JumpOnto(*sheet);
    // The iron is already held, so HoldOverCloth is not used and the step that begins the contact
    // is added here: 1 + 500.
    PhysicsSteps(501);
    Release();
    // The iron has been let go, so being held can no longer be what keeps the hint away; only
    // completion can.
    iron->TurnGestureOn();
    EXPECT_FALSE(Shown(hint)) << "ironing is complete";
}

}  // namespace
}  // namespace sewingtest
