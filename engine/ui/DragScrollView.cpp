/*
 * Looks for the scroll view anew on each event, so an item moved to another list drives that one;
 * with no view above it, nothing happens.
 */
#include "engine/ui/DragScrollView.h"

#include "engine/core/Node.h"
#include "engine/ui/ScrollView.h"

namespace engine {

ScrollView* DragScrollView::Find() const {
    for (const Node* n = &node(); n; n = n->parent())
        if (auto* view = n->GetComponent<ScrollView>()) return view;
    return nullptr;
}

void DragScrollView::OnPress(bool pressed) {
    if (ScrollView* view = Find()) view->Press(pressed);
}

void DragScrollView::OnDrag(Vec2 worldDelta) {
    if (ScrollView* view = Find()) view->Drag(worldDelta);
}

}  // namespace engine
