#include "engine/input/DragObject.h"

#include "engine/core/Node.h"

namespace engine {

void DragObject::OnDrag(Vec2 worldDelta) {
    if (!isActiveAndEnabled()) return;
    Vec3 p = node().position();
    node().SetPosition({p.x + worldDelta.x, p.y + worldDelta.y, p.z});
}

void DragObject::Describe(Describer& d) {}

}  // namespace engine
