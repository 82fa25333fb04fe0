#pragma once
// Moves its node with the finger, in world space, while the node is pressed: the node stands
// where it stood at the press plus the finger's travel since, held there every frame, so a
// parent that moves meanwhile (a container still sliding in) does not carry it away from the
// finger. Disabling it pins the node where it is; enabled again, it follows from there.
#include "engine/core/Component.h"

namespace engine {

class DragObject final : public Component {
public:
    std::string_view TypeName() const override { return "DragObject"; }
    void OnPress(bool pressed) override;
    void OnDrag(Vec2 worldDelta) override;

protected:
    void OnEnable() override;
    void LateUpdate() override;
    void Describe(Describer& d) override;

private:
    void Anchor();
    void Follow();

    bool held_ = false;
    Vec3 anchor_;  // world position at the press, or where the node was when enabled again
    Vec2 travel_;  // the finger's travel since then
};

}  // namespace engine
