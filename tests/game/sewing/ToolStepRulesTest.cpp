/*
 * Checks which touches and contacts the measuring tape ignores, and when its hints go and come. A
 * press hides the hints, and each release starts a three-second wait for the hint of the current
 * spot. Contact with a target sets secondCheck, which keeps that hint away until the measurement
 * ends, raises counter and shows the next one. The tests place themselves on either side of these
 * times with StepTo and Seconds.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/game/sewing/TapeFixture.h"

namespace sewingtest {
namespace {

// Compares whole messages, not parts. Its caller expects no match, so the text passed in must stay
// identical to the logged one or that check proves nothing.
bool Logged(const platform::MemoryLogger& log, const std::string& message) {
    for (const auto& line : log.Lines())
        if (line.message == message) return true;
    return false;
}

TEST_F(TapeTest, ADisabledColliderTakesNoPress) {
    // A full press and release leaves isPress false and, after three seconds, the hint showing.
    // Both would change if the later touch got through.
    Press();
    Release();
    Seconds(3.2);
    ASSERT_TRUE(Shown(hints[0]));
    ASSERT_FALSE(controller->isPress);

    collider->SetEnabled(false);
    const Vec3 at = tapeNode->position();
    world->input().PointerDown(Screen(at));
    Frames(1);
    // Moves the finger onto the first target, so a tape that was dragged after all would also make
    // contact.
    world->input().PointerMove(Screen(TargetAt(0)));
    Frames(3);
    EXPECT_FALSE(controller->isPress) << "keeps its last value";
    EXPECT_TRUE(Shown(hints[0])) << "no press: the hint stays";
    EXPECT_EQ(picture->texture(), tape->tapeOnScreen);
    EXPECT_EQ(tapeNode->position(), at) << "not dragged";
    EXPECT_FALSE(secondCheck());
}

// A contact with a node of any other tag changes no state; the tool is simply dropped there
// and glides back.
class ForeignTagTest : public TapeTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(ForeignTagTest, ChangesNothing) {
    const Vec3 where = {0.2f, -0.5f, 0};
    Node& other = world->CreateNode("Other");
    other.tag = GetParam();
    other.localPosition = where;
    other.AddComponent<engine::BoxCollider>().size = {0.4f, 0.4f, 0};

    Press();
    // Puts the tape on the centre of the other box, so the two surely overlap during the following
    // frames.
    MovePointerTo(where);
    Frames(5);
    EXPECT_LT(Distance(tapeNode->position(), where), 1e-5f) << "no move to target";
    EXPECT_FALSE(secondCheck());
    EXPECT_TRUE(Field<bool>("isTapeTouched"));
    EXPECT_TRUE(collider->enabled());
    EXPECT_TRUE(drag->enabled());
    EXPECT_TRUE(controller->enabled());
    EXPECT_FALSE(tape->IsInvoking("OnMeasuring"));
    EXPECT_FALSE(Logged(null.log, "touching collider"));
    // A measurement is over about 4.5 seconds after contact, so one started by mistake would have
    // raised counter by now.
    Seconds(5);
    EXPECT_EQ(counter(), 0);
    EXPECT_FALSE(Shown(scales[0]));
    EXPECT_TRUE(Shown(spots[0]));

    Release();
    Seconds(3);
    EXPECT_LT(Distance(tapeNode->position(), kRest), 1e-3f) << "dropped away from every target";
}

INSTANTIATE_TEST_SUITE_P(Tags, ForeignTagTest,
                         ::testing::Values("LineLeft", "ShowerBottleL", "Machine", "metertape", ""));

TEST_F(TapeTest, PressHidesEveryHintAndTheReleaseShowsTheCurrentOneThreeSecondsLater) {
    // counter is 0, so hint 2 is not the current one. Hiding it shows that a press clears them
    // all, and after the release only hint 0 may return.
    hints[2]->SetActive(true);  // whichever is showing
    Press();
    for (int i = 0; i < kCount; ++i) EXPECT_FALSE(Shown(hints[i])) << i;
    EXPECT_EQ(picture->texture(), tape->tapeOnTable);
    EXPECT_EQ(picture->width(), 420) << "sized to the held picture";

    Release();
    const double released = Now();
    EXPECT_EQ(picture->texture(), tape->tapeOnScreen);
    EXPECT_EQ(picture->width(), 400);
    // One frame before the three seconds are up; the two frames that follow step just past them.
    StepTo(released + 3.0 - kFrame);
    EXPECT_FALSE(Shown(hints[0]));
    Frames(2);
    EXPECT_TRUE(Shown(hints[0]));
    for (int i = 1; i < kCount; ++i) EXPECT_FALSE(Shown(hints[i])) << i;
}

TEST_F(TapeTest, TheHintAppearsWhileTheTapeIsMerelyHeld) {
    Press();
    Release();
    const double released = Now();
    // The second press hides the hints again but does not cancel the wait begun by the release, so
    // the hint still appears in the player's hand.
    Press();
    StepTo(released + 3.0 + 2 * kFrame);
    EXPECT_TRUE(controller->isPress);
    EXPECT_TRUE(Shown(hints[0]));
}

TEST_F(TapeTest, AMeasurementStartedMeanwhileSuppressesTheHint) {
    Press();
    Release();
    const double released = Now();
    Seconds(1);
    TouchSpot(0);
    Release();
    // Contact came about one second after the first release, so at three seconds the measurement
    // is still running when the hint falls due.
    StepTo(released + 3.0 + 2 * kFrame);
    EXPECT_TRUE(secondCheck());
    EXPECT_FALSE(Shown(hints[0]));
    // Brings the total to about six seconds after the first release, past the end of a measurement
    // that began near one second and lasts about 4.5.
    Seconds(3);
    EXPECT_EQ(counter(), 1);
    EXPECT_FALSE(Shown(hints[0]));
    EXPECT_TRUE(Shown(hints[1])) << "the reset shows the next hint";
}

}  // namespace
}  // namespace sewingtest
