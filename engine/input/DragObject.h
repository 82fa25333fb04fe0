#pragma once
// Moves a node with the finger, in world space, while its own node is pressed. Disabling it pins
// the node where it is.
#include "engine/core/Component.h"

namespace engine {

class DragObject final : public Component {
public:
    std::string_view TypeName() const override { return "DragObject"; }

    // The node moved; this component's own node when empty.
    Ref<Node> target;
    // How much of the finger's movement the node takes on each axis: (1, 0, 0) slides it sideways.
    Vec3 dragMovement = Vec3::One();

    void OnDrag(Vec2 worldDelta) override;

protected:
    void Describe(Describer& d) override;
};

}  // namespace engine
