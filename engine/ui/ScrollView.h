#pragma once
// A list a finger can drag. Its `panel`, a child node that holds the items, moves along
// `movement` inside the clip area of this node. Drags arrive on this node's own collider (the
// gaps between items) and through the DragScrollView of each item. A drag stops the panel's
// spring; when it ends, content dragged past an end springs back so that it leaves no gap,
// keeping `padding` design pixels from the clip edges, and content shorter than the area goes
// back to its start (left, or top). The content's extent is that of the widgets on the nodes of
// the panel's shown children themselves (an item's card; what hangs over a card's edge, such
// as a lock mark, does not count).
#include <optional>

#include "engine/core/Component.h"

namespace engine {

class ScrollView final : public Component {
public:
    std::string_view TypeName() const override { return "ScrollView"; }

    enum class Movement { Horizontal, Vertical, Unrestricted };
    Movement movement = Movement::Horizontal;
    Ref<Node> panel;
    float padding = 0;          // design pixels
    float springStrength = 13;  // of the spring back

    // A finger went down on, or let go of, the list.
    void Press(bool pressed);
    // The finger moved by a world offset while down.
    void Drag(Vec2 worldDelta);
    bool dragged() const { return dragged_; }

    // The content's world rectangle; none when the panel shows no item.
    std::optional<Rect> ContentBounds() const;
    // Springs the panel back when its content leaves a gap (see above).
    void RestrictWithinBounds();

    void OnPress(bool pressed) override { Press(pressed); }
    void OnDrag(Vec2 worldDelta) override { Drag(worldDelta); }

protected:
    void Describe(Describer& d) override;

private:
    bool pressed_ = false;
    bool dragged_ = false;  // the panel moved under the finger since the press
};

}  // namespace engine
