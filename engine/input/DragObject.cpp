#include "engine/input/DragObject.h"

#include "engine/core/Node.h"

namespace engine {

void DragObject::OnDrag(Vec2 worldDelta) {
    if (!isActiveAndEnabled()) return;
    Node& moved = target ? *target : node();
    Vec3 p = moved.position();
    moved.SetPosition(
        {p.x + worldDelta.x * dragMovement.x, p.y + worldDelta.y * dragMovement.y, p.z});
}

void DragObject::Describe(Describer& d) {
    d.Field("target", target);
    d.Field("dragMovement", dragMovement);
}

}  // namespace engine
