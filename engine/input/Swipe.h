#pragma once
// A finger swiping across its node (which needs a collider): while it is down, `travel()` is how
// far it has gone since the press, in world units; on release, a travel of at least `distance`
// mostly across calls onSwipeLeft (the finger went left) or onSwipeRight, and anything shorter
// calls onLetGo. A tap on the node still clicks as usual, so a Button beside it takes taps.
#include <vector>

#include "engine/core/Binding.h"
#include "engine/core/Component.h"

namespace engine {

class Swipe final : public Component {
public:
    std::string_view TypeName() const override { return "Swipe"; }

    std::vector<Binding> onSwipeLeft;
    std::vector<Binding> onSwipeRight;
    std::vector<Binding> onLetGo;
    float distance = 0.15f;  // world units: 81 design pixels

    bool held() const { return held_; }
    Vec2 travel() const { return travel_; }

    void OnPress(bool pressed) override;
    void OnDrag(Vec2 worldDelta) override;

protected:
    void OnDisable() override;
    void Describe(Describer& d) override;

private:
    bool held_ = false;
    Vec2 travel_;
};

}  // namespace engine
