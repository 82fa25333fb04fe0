#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tests/game/sewing/TapeFixture.h"

namespace sewingtest {
namespace {

// Counts lines whose whole message equals the text, so a longer line that merely contains it is
// not counted and a test can tell once from twice.
int LinesSaying(const platform::MemoryLogger& log, const std::string& message) {
    int n = 0;
    for (const auto& line : log.Lines()) n += line.message == message ? 1 : 0;
    return n;
}

// Each check sits one frame before its moment and two frames after it.
TEST_F(TapeTest, OneMeasurementFollowsItsTimelineFromTheContact) {
    // The stages fall at t0 + 1.0 (arrival), + 1.5 (stroke begins), + 3.5 (stroke ends) and + 4.5
    // (tape free again).
    const double t0 = TouchSpot(0);
    Release();  // during the measurement: changes nothing

    // At the contact the tape is locked and on its way to the target.
    EXPECT_FALSE(collider->enabled());
    // The lock is lifted in two parts: the controller returns when the stroke ends, the collider
    // and the drag a second later, so the tape can glide home before it is taken again.
    EXPECT_FALSE(drag->enabled());
    EXPECT_FALSE(controller->enabled());
    EXPECT_EQ(picture->texture(), tape->tapeOnTable);  // the held picture stays on
    EXPECT_EQ(LinesSaying(null.log, "touching collider"), 1);

    StepTo(t0 + 1.0 - kFrame);
    EXPECT_GT(Distance(tapeNode->position(), TargetAt(0)), 1e-3f);
    EXPECT_FALSE(Shown(scales[0]));
    Frames(2);
    EXPECT_LT(Distance(tapeNode->position(), TargetAt(0)), 1e-4f) << "the move takes 1 s";
    EXPECT_TRUE(Shown(scales[0]));

    StepTo(t0 + 1.5 - kFrame);
    EXPECT_FALSE(loop->isPlaying());
    EXPECT_FALSE(strokes[0]->enabled());
    EXPECT_EQ(fills[0]->fillAmount, 0.0f);
    Frames(2);
    EXPECT_TRUE(loop->isPlaying());
    EXPECT_EQ(loop->clip->path, "Sounds/MeasuringTape");
    EXPECT_TRUE(strokes[0]->enabled());
    EXPECT_GT(fills[0]->fillAmount, 0.0f);
    EXPECT_FALSE(strokes[1]->enabled()) << "only the current measurement's stroke";

    StepTo(t0 + 3.5 - kFrame);
    EXPECT_TRUE(loop->isPlaying());
    EXPECT_FALSE(Shown(labels[0]));
    EXPECT_TRUE(Shown(spots[0]));
    // Kept so that the check two frames later can show the distance to kRest already shrinking.
    const Vec3 strokeEnd = tapeNode->position();
    EXPECT_LT(Distance(strokeEnd, TargetAt(0) + kStrokeRun), 1e-4f);
    Frames(2);
    EXPECT_FALSE(loop->isPlaying());
    EXPECT_TRUE(Shown(labels[0]));
    EXPECT_TRUE(pops[0]->enabled());
    EXPECT_TRUE(pops[0]->forward());
    EXPECT_FALSE(Shown(scales[0]));
    EXPECT_FALSE(Shown(spots[0]));
    EXPECT_EQ(picture->texture(), tape->tapeOnScreen);
    EXPECT_TRUE(controller->enabled());
    EXPECT_LT(Distance(tapeNode->position(), kRest), Distance(strokeEnd, kRest)) << "gliding back";
    EXPECT_FALSE(collider->enabled()) << "not yet to be taken";

    StepTo(t0 + 4.5 - kFrame);
    EXPECT_TRUE(Shown(labels[0]));
    EXPECT_FALSE(Shown(spots[1]));
    // The count goes up in the same stage that hides the label and shows the next spot, so until
    // then everything still belongs to measurement 0.
    EXPECT_EQ(counter(), 0);
    Frames(2);
    EXPECT_FALSE(Shown(labels[0]));
    EXPECT_FALSE(pops[0]->forward());
    EXPECT_TRUE(Shown(spots[1]));
    EXPECT_TRUE(Shown(hints[1]));
    EXPECT_TRUE(collider->enabled());
    EXPECT_TRUE(drag->enabled());
    EXPECT_EQ(counter(), 1);

    // Taken again at once, for the breast.
    TouchSpot(1);
    EXPECT_EQ(LinesSaying(null.log, "touching collider"), 2);
}

// Fill per physics step, and the fill at which it stops (the first step above the threshold;
// the arm's threshold is 1.0, so its fill stays full).
struct FillCase {
    int measurement;
    int steps;
    float perStep;
};

class TapeFillTest : public TapeTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(TapeFillTest, FillGrowsPerPhysicsStepUntilAboveItsThreshold) {
    const FillCase c = GetParam();
    // The counter advances only by finished measurements, so the earlier ones are played through
    // first, and the assert stops the case if it did not arrive at the right index.
    for (int i = 0; i < c.measurement; ++i) MeasureOnce(i);
    ASSERT_EQ(counter(), c.measurement);
    MeasureOnce(c.measurement);
    // Measurement 0 should stop at 51 * 0.0157 = 0.8007. For the arm, 48 * 0.021 = 1.008 is capped
    // at a full 1.0.
    const float expected = std::fmin(1.0f, static_cast<float>(c.steps) * c.perStep);
    EXPECT_NEAR(fills[c.measurement]->fillAmount, expected, 1e-4f);
    for (int i = c.measurement + 1; i < kCount; ++i) EXPECT_EQ(fills[i]->fillAmount, 0.0f) << i;
}

INSTANTIATE_TEST_SUITE_P(Measurements, TapeFillTest,
                         ::testing::Values(FillCase{0, 51, 0.0157f}, FillCase{1, 48, 0.0167f}, FillCase{2, 62, 0.013f},
                                           FillCase{3, 58, 0.014f}, FillCase{4, 48, 0.021f}));

TEST_F(TapeTest, TheArmTurnsTheTapeAndTheFifthMeasurementEndsTheStep) {
    for (int i = 0; i < 4; ++i) MeasureOnce(i);
    const engine::Quat upright = tapeNode->localRotation;
    EXPECT_FALSE(turn->enabled()) << "the turn is only for the arm";

    const double t0 = TouchSpot(4);
    EXPECT_TRUE(turn->enabled());
    Release();
    StepTo(t0 + 1.0);
    EXPECT_NEAR(tapeNode->localEulerAngles().z, 260.0f, 0.5f);

    // The comparison is exact because the rotation must already be the captured one at this point,
    // not still turning back towards it.
    StepTo(t0 + 3.5 + 2 * kFrame);
    EXPECT_EQ(tapeNode->localRotation, upright) << "held at its captured rotation while gliding back";
    EXPECT_FALSE(Shown(spots[4]));
    // The spot is gone, but the finish waits for the stage at 4.5 s, when the count reaches five.
    EXPECT_EQ(LinesSaying(null.log, "MeasurementTape finished: shine burst"), 0);

    StepTo(t0 + 4.5 + 2 * kFrame);
    EXPECT_EQ(counter(), 5);
    EXPECT_FALSE(tapeNode->activeSelf());
    EXPECT_TRUE(sparkles->emitting);
    EXPECT_EQ(LinesSaying(null.log, "MeasurementTape finished: shine burst"), 1);
    for (int i = 0; i < kCount; ++i) {
        EXPECT_FALSE(Shown(spots[i])) << i;
        EXPECT_FALSE(Shown(labels[i])) << i;
        EXPECT_FALSE(Shown(scales[i])) << i;
    }
    Seconds(3);
    EXPECT_FALSE(sparkles->emitting);
    EXPECT_EQ(LinesSaying(null.log, "MeasurementTape finished: shine burst"), 1) << "once";
}

// Which target was touched decides only where the tape goes; counter decides the measurement.
TEST_F(TapeTest, TheMeasurementThatRunsIsTheOneCounterNames) {
    // Spot 3 would not be on show before its turn, so it is switched on by hand to give the tape
    // something to touch.
    spots[3]->SetActive(true);
    const double t0 = TouchSpot(3);
    StepTo(t0 + 1.0 + 2 * kFrame);
    EXPECT_LT(Distance(tapeNode->position(), TargetAt(3)), 1e-4f);
    EXPECT_TRUE(Shown(scales[0]));
    EXPECT_FALSE(Shown(scales[3]));
    StepTo(t0 + 4.5 + 2 * kFrame);
    EXPECT_FALSE(Shown(spots[0]));
    EXPECT_TRUE(Shown(spots[1]));
    EXPECT_GT(fills[0]->fillAmount, 0.8f);
    EXPECT_EQ(fills[3]->fillAmount, 0.0f);
}

}  // namespace
}  // namespace sewingtest
