#pragma once
// Moves its node with the finger, in world space, while the node is pressed. Disabling it pins
// the node where it is.
#include "engine/core/Component.h"

namespace engine {

class DragObject final : public Component {
public:
    std::string_view TypeName() const override { return "DragObject"; }
    void OnDrag(Vec2 worldDelta) override;

protected:
    void Describe(Describer& d) override;
};

}  // namespace engine
