#pragma once
// Eases its node's local position toward `target`, closing the fraction 1 - e^(-strength * dt)
// of the distance each frame on real time (so a paused game still scrolls its lists), and stops
// once it is there. Begin starts it or gives the running one a new target.
#include <functional>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class SpringPanel final : public Component {
public:
    std::string_view TypeName() const override { return "SpringPanel"; }

    // Closer than this (world units, a tenth of a design pixel) counts as there.
    static constexpr float kArrivedWithin = 0.0002f;

    Vec3 target;
    float strength = 10.0f;
    std::vector<std::function<void()>> onFinished;

    // The node's spring (added when it has none) heading for `target`, playing.
    static SpringPanel& Begin(Node& node, Vec3 target, float strength);

protected:
    void Update() override;
    void Describe(Describer& d) override;
};

}  // namespace engine
