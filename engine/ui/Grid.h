#pragma once
// Lays out the children of its node in cells of cellWidth x cellHeight (the node's local units),
// in child order from the node's origin: along x first (Horizontal, rows going down) or along y
// first (Vertical, columns going right), a new line after maxPerLine cells (0: all on one line).
// Hidden children keep their cell. Lays out when it starts and whenever Reposition is called.
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class Grid final : public Component {
public:
    std::string_view TypeName() const override { return "Grid"; }

    enum class Arrangement { Horizontal, Vertical };
    Arrangement arrangement = Arrangement::Horizontal;
    float cellWidth = 0.2f;
    float cellHeight = 0.2f;
    int maxPerLine = 0;

    void Reposition();
    // The laid-out children, in order.
    std::vector<Node*> GetChildList() const;

protected:
    void Start() override { Reposition(); }
    void Describe(Describer& d) override;
};

}  // namespace engine
