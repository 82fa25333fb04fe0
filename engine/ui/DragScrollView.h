#pragma once
// Passes an item's presses and drags on to the scroll view it sits in, so that a list can be
// dragged by its items as well as by the gaps between them. A drag longer than a tap's slop
// means the item is not clicked.
#include "engine/core/Component.h"

namespace engine {

class ScrollView;

class DragScrollView final : public Component {
public:
    std::string_view TypeName() const override { return "DragScrollView"; }

    void OnPress(bool pressed) override;
    void OnDrag(Vec2 worldDelta) override;

private:
    // The nearest scroll view on this node or above it.
    ScrollView* Find() const;
};

}  // namespace engine
