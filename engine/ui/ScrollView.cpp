/*
 * Follows a finger with the panel and, on release after a drag, measures the content and springs
 * it back into the clip area. Measuring and gap closing work in world units; an offset is
 * converted to the space of the panel's parent just before it is applied. Press must come before
 * Drag, which ignores movement while no finger is down.
 */
#include "engine/ui/ScrollView.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/ui/ClipArea.h"
#include "engine/ui/SpringPanel.h"
#include "engine/ui/Widget.h"

namespace engine {
namespace {

constexpr float kSettled = 1e-5f;  // world units: offsets below this are no gap

Rect WidgetRect(const Node& node, const Widget& widget) {
    const float hw = static_cast<float>(widget.width()) * kWorldPerDesignPixel * 0.5f;
    const float hh = static_cast<float>(widget.height()) * kWorldPerDesignPixel * 0.5f;
    const Affine toWorld = node.LocalToWorld();
    // Starts inside out, so the first corner sets the bounds. All four corners are needed because
    // a turned widget's upright bounds can be set by any of them.
    Rect r{{INFINITY, INFINITY}, {-INFINITY, -INFINITY}};
    for (Vec3 corner : {Vec3{-hw, -hh, 0}, Vec3{hw, -hh, 0}, Vec3{hw, hh, 0}, Vec3{-hw, hh, 0}}) {
        const Vec3 p = toWorld.Point(corner);
        r = r.United({{p.x, p.y}, {p.x, p.y}});
    }
    return r;
}

// The offset along one axis that closes a gap between content [lo, hi] and the area [from, to];
// content that fits goes to the area's `start` end.
float Closing(float lo, float hi, float from, float to, bool startIsLow) {
    // In an area from 0 to 10, content from 2 to 5 moves by -2 to a low start or by 5 to a high
    // one. Longer content from -8 to 7 moves by 3, and from -3 to 12 stays.
    if (hi - lo <= to - from) return startIsLow ? from - lo : to - hi;
    if (lo > from) return from - lo;
    if (hi < to) return to - hi;
    return 0;
}

}  // namespace

void ScrollView::Press(bool pressed) {
    // A repeated press while held does not forget the drag. The flag also outlives the release, so
    // dragged() can still be asked until the next press.
    if (pressed && !pressed_) dragged_ = false;
    const bool released = pressed_ && !pressed;
    pressed_ = pressed;
    if (released && dragged_) RestrictWithinBounds();
}

void ScrollView::Drag(Vec2 worldDelta) {
    Node* content = panel.get();
    if (!pressed_ || !content || !isActiveAndEnabled()) return;
    if (movement == Movement::Horizontal) worldDelta.y = 0;
    if (movement == Movement::Vertical) worldDelta.x = 0;
    // Otherwise a spring still running would pull the panel towards its old target against the
    // finger.
    if (!dragged_)
        if (auto* spring = content->GetComponent<SpringPanel>()) spring->SetEnabled(false);
    dragged_ = true;
    const Vec3 delta{worldDelta.x, worldDelta.y, 0};
    // The position is in the parent's space, so the world offset is converted as a direction,
    // which the parent's own position must not shift.
    content->localPosition += content->parent() ? content->parent()->WorldToLocal().Direction(delta) : delta;
}

std::optional<Rect> ScrollView::ContentBounds() const {
    const Node* content = panel.get();
    if (!content) return std::nullopt;
    std::optional<Rect> bounds;
    for (const auto& item : content->children()) {
        // A hidden or dying item would otherwise hold space at the end of the list.
        if (!item->activeInHierarchy() || item->destroyPending()) continue;
        for (const auto& c : item->components())
            if (auto* w = dynamic_cast<const Widget*>(c.get()); w && w->isActiveAndEnabled()) {
                const Rect r = WidgetRect(*item, *w);
                bounds = bounds ? bounds->United(r) : r;
            }
    }
    return bounds;
}

void ScrollView::RestrictWithinBounds() {
    Node* content = panel.get();
    const auto* area = GetComponent<ClipArea>();
    const std::optional<Rect> bounds = ContentBounds();
    if (!content || !area || !bounds) return;
    Rect inner = area->WorldRect();
    const float inset = padding * kWorldPerDesignPixel;
    inner = {{inner.min.x + inset, inner.min.y + inset}, {inner.max.x - inset, inner.max.y - inset}};
    Vec3 offset;
    if (movement != Movement::Vertical)
        offset.x = Closing(bounds->min.x, bounds->max.x, inner.min.x, inner.max.x, /*startIsLow=*/true);
    // World y grows upwards, so the start of a vertical list is the high end.
    if (movement != Movement::Horizontal)
        offset.y = Closing(bounds->min.y, bounds->max.y, inner.min.y, inner.max.y, /*startIsLow=*/false);
    if (std::abs(offset.x) < kSettled && std::abs(offset.y) < kSettled) return;
    const Vec3 local = content->parent() ? content->parent()->WorldToLocal().Direction(offset) : offset;
    // The spring works on localPosition, so its target is the current one plus the converted
    // offset.
    SpringPanel::Begin(*content, content->localPosition + local, springStrength);
}

void ScrollView::Describe(Describer& d) {
    d.Field("movement", movement);
    d.Field("panel", panel);
    d.Field("padding", padding);
    d.Field("dragged", dragged_);
}

}  // namespace engine
