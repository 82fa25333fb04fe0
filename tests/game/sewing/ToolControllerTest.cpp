/*
 * Drops a draggable tool away from its resting place and checks how its controller brings it back.
 * While the controller is enabled and the tool is not held, each frame leaves 92 percent of the
 * remaining distance to startPosition and restores the rotation. startPosition is the parent's
 * zero point until a resting place is committed, one second after a first-frame capture or two
 * seconds after SeeToolInitialPosition. Tests therefore call Build first and then choose how long
 * to wait before they let go.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/input/DragObject.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "game/sewing/ToolController.h"
#include "tests/game/GameFixture.h"

namespace sewingtest {
namespace {

using engine::Node;
using engine::Vec3;

// A bare tool inside a parent that is not at the world's origin, so "the parent's zero point"
// and "the world's origin" differ.
class ToolControllerTest : public gametest::GameTest {
protected:
    static constexpr Vec3 kParentAt = {0.5f, 0.25f, 0};
    // The z of 0.2 differs from the parent's 0, so a glide that also moved z would be noticed.
    static constexpr Vec3 kRestLocal = {0.4f, -0.3f, 0.2f};
    static constexpr Vec3 kDropWorld = {-1.2f, 0.6f, 0};
    const engine::Quat kSceneTurn = engine::Quat::Euler({0, 0, 30});

    Node* tool = nullptr;
    game::ToolController* controller = nullptr;
    engine::Vec2 pointer;

    // initial_pos_flag has to be set before the first frame, because that is when the resting
    // place is captured. The frame at the end is that first frame, so waits in the tests count
    // from there.
    void Build(bool firstFrameCapture) {
        {
            engine::World::ConstructionScope scope(*world);
            Node& parent = world->CreateNode("Parent");
            parent.localPosition = kParentAt;
            tool = &parent.AddChild("Tool");
            tool->localPosition = kRestLocal;
            tool->localRotation = kSceneTurn;
            auto& collider = tool->AddComponent<engine::BoxCollider>();
            collider.isTool = true;
            collider.size = {0.2f, 0.2f, 0};
            tool->AddComponent<engine::DragObject>();
            controller = &tool->AddComponent<game::ToolController>();
            controller->initial_pos_flag = firstFrameCapture;
        }
        Frames(1);
    }
    engine::Vec2 Screen(Vec3 w) const { return world->viewport.WorldToScreen({w.x, w.y}); }
    // Picks the tool up, carries it to a world point and lets go there (three frames).
    void DropAt(Vec3 worldPoint) {
        // The pointer goes down on the tool's own centre, so the tool ends up centred on the drop
        // point. Each event gets its own frame, and the last one already includes a first step of
        // the glide.
        pointer = Screen(tool->position());
        world->input().PointerDown(pointer);
        Frames(1);
        pointer = Screen(worldPoint);
        world->input().PointerMove(pointer);
        Frames(1);
        world->input().PointerUp(pointer);
        Frames(1);
    }
    // Leaves z out, since the glide works on x and y alone.
    static float Flat(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.y - b.y); }
};

TEST_F(ToolControllerTest, ADroppedToolGlidesBackEightPercentOfTheWayPerFrame) {
    Build(true);
    // 1.1 seconds outlasts the one-second commit; a shorter wait would send the tool to the
    // parent's zero point instead.
    Seconds(1.1);
    ASSERT_EQ(controller->startPosition(), kRestLocal);

    DropAt(kDropWorld);  // the release frame has already glided once
    EXPECT_FALSE(controller->isPress);
    const float d0 = Flat(tool->localPosition, kRestLocal);
    ASSERT_GT(d0, 0.5f);
    Frames(10);
    // Dividing by the starting distance leaves only the rate: 0.92 to the power 10 is about 0.434,
    // wherever the tool was dropped.
    EXPECT_NEAR(Flat(tool->localPosition, kRestLocal) / d0, std::pow(0.92f, 10.0f), 1e-4f);
    EXPECT_EQ(tool->localPosition.z, kRestLocal.z) << "z is left alone";
    Frames(50);
    EXPECT_GT(Flat(tool->localPosition, kRestLocal), 0.0f) << "no final snap";
    Frames(200);
    EXPECT_LT(Flat(tool->localPosition, kRestLocal), 1e-4f);

    // It can be taken again at once.
    world->input().PointerDown(Screen(tool->position()));
    Frames(1);
    EXPECT_TRUE(controller->isPress);
}

TEST_F(ToolControllerTest, AFreeToolIsHeldAtItsCapturedRotation) {
    Build(true);
    Seconds(1.1);
    pointer = Screen(tool->position());
    world->input().PointerDown(pointer);
    Frames(1);
    tool->SetLocalEulerAngles({0, 0, 80});  // a step turned it while held
    Frames(5);
    EXPECT_NEAR(tool->localEulerAngles().z, 80.0f, 1e-3f) << "held: nothing is done";
    world->input().PointerUp(pointer);
    Frames(1);
    // A single frame is enough, so the rotation is put back at once and not eased like the
    // position.
    EXPECT_NEAR(tool->localEulerAngles().z, 30.0f, 1e-3f);
}

TEST_F(ToolControllerTest, ReleasedBeforeTheRestingPointIsCommittedItGlidesTowardItsParentsZero) {
    Build(true);  // captured on the first frame, committed 1 s later
    DropAt(kDropWorld);
    const Vec3 released = tool->localPosition;
    Seconds(0.5);
    ASSERT_EQ(controller->startPosition(), Vec3{});
    // Straight toward the parent's zero point: the position only shrinks, its direction stays.
    const float shrink = Flat(tool->localPosition, {}) / Flat(released, {});
    // Half a second is 30 frames, and 0.92 to the power 30 is about 0.08, so less than a tenth of
    // the way is left.
    EXPECT_LT(shrink, 0.1f);
    EXPECT_NEAR(tool->localPosition.x, released.x * shrink, 1e-4f);
    EXPECT_NEAR(tool->localPosition.y, released.y * shrink, 1e-4f);

    Seconds(0.5);  // the commit
    EXPECT_EQ(controller->startPosition(), kRestLocal);
    Seconds(3);
    EXPECT_LT(Flat(tool->localPosition, kRestLocal), 1e-4f) << "then to the resting point";
}

TEST_F(ToolControllerTest, WithoutAnyCaptureAToolSettlesAtItsParentsZeroPoint) {
    Build(false);
    Seconds(3);
    // startPosition is zero here, so a free tool would have left its place within these three
    // seconds.
    EXPECT_EQ(tool->localPosition, kRestLocal) << "isPress starts true: it stays until released";
    DropAt(kDropWorld);
    Seconds(4);
    // Local zero is the parent's own place in the world, hence the comparison with kParentAt and
    // not with the origin.
    EXPECT_LT(Flat(tool->position(), kParentAt), 1e-4f);
    EXPECT_NEAR(tool->localEulerAngles().z, 30.0f, 1e-3f) << "the scene's rotation, never captured";
}

TEST_F(ToolControllerTest, SeeToolInitialPositionCommitsTheRestingPointTwoSecondsLater) {
    // With the first-frame capture off, the method called below is the only thing that can commit
    // a resting place.
    Build(false);
    const Vec3 slidIn = {-0.2f, 0.1f, 0};
    tool->localPosition = slidIn;
    ASSERT_TRUE(controller->CallMethod("SeeToolInitialPosition"));
    // 1.9 and then 0.2 seconds lie on either side of the two-second mark, so both an early and a
    // late commit would fail.
    Seconds(1.9);
    EXPECT_EQ(controller->startPosition(), Vec3{});
    Seconds(0.2);
    EXPECT_EQ(controller->startPosition(), slidIn);
}

TEST_F(ToolControllerTest, ReleasedWhileDisabledItWaitsAndGlidesOnceEnabled) {
    Build(true);
    Seconds(1.1);
    // Switched off only after the commit, so the resting place is known and the controller's state
    // alone decides whether the tool moves.
    controller->SetEnabled(false);  // a sub-step runs
    DropAt(kDropWorld);
    EXPECT_FALSE(controller->isPress) << "the release still reaches a disabled controller";
    const Vec3 left = tool->localPosition;
    Seconds(1);
    EXPECT_EQ(tool->localPosition, left);
    controller->SetEnabled(true);
    Frames(1);
    // One frame of glide already brings the tool closer, so comparing distances is enough.
    EXPECT_LT(Flat(tool->localPosition, kRestLocal), Flat(left, kRestLocal));
}

}  // namespace
}  // namespace sewingtest
