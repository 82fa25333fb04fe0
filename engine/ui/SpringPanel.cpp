#include "engine/ui/SpringPanel.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"

namespace engine {

SpringPanel& SpringPanel::Begin(Node& node, Vec3 target, float strength) {
    SpringPanel* spring = node.GetComponent<SpringPanel>();
    if (!spring) spring = &node.AddComponent<SpringPanel>();
    spring->target = target;
    spring->strength = strength;
    spring->SetEnabled(true);
    return *spring;
}

void SpringPanel::Update() {
    // A stall of more than a second moves no further than one second would.
    const float dt = std::min(world().time().unscaledDeltaTime, 1.0f);
    const float step = 1.0f - std::exp(-std::max(strength, 0.0f) * dt);
    Vec3& at = node().localPosition;
    at = Vec3::Lerp(at, target, step);
    if (Vec3::Distance(at, target) > kArrivedWithin) return;
    at = target;
    SetEnabled(false);
    // A copy: a handler may start another spring.
    const auto finished = onFinished;
    for (const auto& f : finished) f();
}

void SpringPanel::Describe(Describer& d) {
    d.Field("target", target);
    d.Field("strength", strength);
}

}  // namespace engine
