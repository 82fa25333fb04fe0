#pragma once
// Moves a node with the finger, in world space, while its own node is pressed: the node stands
// where it stood at the press plus the finger's travel since, held there every frame, so a
// parent that moves meanwhile (a container still sliding in) does not carry it away from the
// finger. Disabling it pins the node where it is; enabled again, it follows from there.
#include "engine/core/Component.h"

namespace engine {

class DragObject final : public Component {
public:
    std::string_view TypeName() const override { return "DragObject"; }

    // The node moved; this component's own node when empty.
    Ref<Node> target;
    // How much of the finger's travel the node takes on each axis: (1, 0, 0) slides it sideways.
    Vec3 dragMovement = Vec3::One();

    void OnPress(bool pressed) override;
    void OnDrag(Vec2 worldDelta) override;

protected:
    void OnEnable() override;
    void LateUpdate() override;
    void Describe(Describer& d) override;

private:
    Node& Moved() const { return target ? *target : node(); }
    void Anchor();
    void Follow();

    bool held_ = false;
    Vec3 anchor_;  // world position at the press, or where the node was when enabled again
    Vec2 travel_;  // the finger's travel since then
};

}  // namespace engine
