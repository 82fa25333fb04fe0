#pragma once
// Cuts what its node and the node's descendants draw, and where they can be touched, to an
// upright rectangle of width x height design pixels centred on the node (the node's scale
// applies, its turn does not). Nested areas cut to their overlap. A scrolling list sits in one.
#include "engine/core/Component.h"

namespace engine {

class ClipArea final : public Component {
public:
    std::string_view TypeName() const override { return "ClipArea"; }

    int width = 100;  // design pixels
    int height = 100;

    // The rectangle in world units.
    Rect WorldRect() const;
    // Whether a world point lies inside every shown clip area on the node and its parents.
    static bool Shows(const Node& node, Vec2 worldPoint);

protected:
    void Describe(Describer& d) override;
};

}  // namespace engine
