#include "engine/input/Swipe.h"

#include <cmath>
#include <string>

#include "engine/core/Node.h"
#include "engine/services/Log.h"

namespace engine {

void Swipe::OnPress(bool pressed) {
    if (pressed) {
        held_ = isActiveAndEnabled();
        travel_ = {};
        return;
    }
    if (!held_) return;
    held_ = false;
    const bool across = std::abs(travel_.x) >= distance && std::abs(travel_.x) > std::abs(travel_.y);
    // Copy: a handler may destroy this node (and these lists) while they are walked.
    const std::vector<Binding> bindings = !across ? onLetGo : travel_.x < 0 ? onSwipeLeft : onSwipeRight;
    for (const Binding& b : bindings)
        if (!b.Run()) log().Warning("Swipe " + node().name() + ": handler " + std::string(b.method) + " is gone");
}

void Swipe::OnDrag(Vec2 worldDelta) {
    if (held_) travel_ = travel_ + worldDelta;
}

void Swipe::OnDisable() {
    held_ = false;
    travel_ = {};
}

void Swipe::Describe(Describer& d) {
    d.Field("distance", distance);
    d.Field("held", held_);
}

}  // namespace engine
