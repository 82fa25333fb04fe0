#include "engine/input/DragObject.h"

#include "engine/core/Node.h"

namespace engine {

void DragObject::OnPress(bool pressed) {
    // Kept even while disabled, so enabling again mid-press resumes the drag.
    held_ = pressed;
    if (pressed) Anchor();
}

void DragObject::OnDrag(Vec2 worldDelta) {
    if (!isActiveAndEnabled()) return;
    travel_ = travel_ + worldDelta;
    Follow();
}

void DragObject::OnEnable() {
    Anchor();
}

// After the frame's tweens, which may have moved a parent.
void DragObject::LateUpdate() {
    if (held_) Follow();
}

void DragObject::Anchor() {
    anchor_ = Moved().position();
    travel_ = {};
}

void DragObject::Follow() {
    Moved().SetPosition({anchor_.x + travel_.x * dragMovement.x, anchor_.y + travel_.y * dragMovement.y, anchor_.z});
}

void DragObject::Describe(Describer& d) {
    d.Field("target", target);
    d.Field("dragMovement", dragMovement);
}

}  // namespace engine
