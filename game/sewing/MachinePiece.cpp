#include "game/sewing/MachinePiece.h"

#include "engine/core/Node.h"
#include "engine/physics/BoxCollider.h"
#include "engine/tween/Tween.h"

namespace game {

void MachinePiece::OnPress(bool isPressed) {
    SetShown(gesture.get(), !isPressed);
    if (isPressed) StopPulseForPress();
}

void MachinePiece::OnTriggerEnter(engine::BoxCollider& other) {
    if (!HasTag(other, kTargetTag)) return;
    SetWidgetEnabled(gesture.get(), false);
    SwapPicture();
    // The target's position is read before ActOnTarget may change the target. With the cloth's
    // offset, a target at (1, 1, 0) gives (0.9, 0.78, 0).
    otherPos = other.node().position() + DestinationOffset();
    // Locking comes before the glide, so drag and controller do not pull against it.
    LockTool();
    MoveToTarget(otherPos);
    ActOnTarget(other);
    ScheduleHandOver();
}

void MachinePiece::HandOverTo(engine::BoxCollider* next, engine::TweenScale* nextPulse, engine::Node* nextGesture) {
    if (next) next->SetEnabled(true);
    if (nextPulse) nextPulse->SetEnabled(true);
    SetShown(gesture.get(), false);
    isCompleted = true;
    SetShown(nextGesture, true);
}

void MachinePiece::DescribePiece(engine::Describer& d) {
    d.Field("gesture", gesture);
    d.Field("isCompleted", isCompleted);
}

}  // namespace game
