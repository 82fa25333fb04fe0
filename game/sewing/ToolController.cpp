#include "game/sewing/ToolController.h"

#include "engine/core/Node.h"

namespace game {

void ToolController::Awake() {
    initialRotation = node().localRotation;
}

void ToolController::Start() {
    if (!initial_pos_flag) return;
    Capture();
    Invoke<&ToolController::SetStartPosition>(kFirstFrameCommitSeconds);
}

void ToolController::SeeToolInitialPosition() {
    Capture();
    Invoke<&ToolController::SetStartPosition>(kSceneCaptureCommitSeconds);
}

void ToolController::Capture() {
    initialPosition = node().localPosition;
    initialRotation = node().localRotation;
}

void ToolController::Update() {
    if (isPress) return;
    engine::Vec3& p = node().localPosition;
    // From 100 units away the gap shrinks to 92, then 84.64: fast first, then ever slower.
    p.x += (startPos.x - p.x) * kReturnFraction;
    p.y += (startPos.y - p.y) * kReturnFraction;
    node().localRotation = initialRotation;
}

void ToolController::Describe(engine::Describer& d) {
    d.Field("initialPosition", initialPosition);
    d.Field("initialRotation", initialRotation);
    d.Field("startPos", startPos);
    d.Field("isPress", isPress);
    d.Field("initial_pos_flag", initial_pos_flag);
    DescribeMethods(d);
}

}  // namespace game
