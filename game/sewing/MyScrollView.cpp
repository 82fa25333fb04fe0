#include "game/sewing/MyScrollView.h"

#include <algorithm>
#include <string>

#include "engine/core/World.h"
#include "engine/services/Log.h"
#include "engine/ui/Grid.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/SpringPanel.h"

namespace game {
namespace {

constexpr std::string_view kCameraTag = "Camera";
constexpr std::string_view kScrollViewType = "ScrollView";
constexpr std::string_view kGridType = "Grid";

// The search begins at the node itself and climbs through its parents, so the innermost scroll
// view wins; null means there is none up to the root.
engine::ScrollView* NearestScrollView(const engine::Node& node) {
    for (const engine::Node* n = &node; n; n = n->parent())
        if (auto* view = n->GetComponent<engine::ScrollView>()) return view;
    return nullptr;
}

}  // namespace

void MyScrollView::Start() {
    // Looked up before the PositionOf calls below, so that the recorded arrow positions pass
    // through the same transform as the item positions compared with them later.
    SceneCamera = world().FindWithTag(kCameraTag);
    scrollView = NearestScrollView(node());
    grid = GetComponent<engine::Grid>();
    for (auto [missing, type] : {std::pair{!scrollView, kScrollViewType}, std::pair{!grid, kGridType}})
        if (missing) {
            // Only the first missing object is reported, the scroll view before the grid. Clearing
            // scrollView also covers a missing grid: both paging methods test scrollView alone
            // before they read grid->cellWidth.
            log().Warning(std::string(TypeName()) + " requires " + std::string(type) + " object in order to work");
            // Without them the arrows do nothing.
            scrollView = nullptr;
            SetEnabled(false);
            return;
        }
    currentScrolledElements = 0;
    if (engine::Node* panel = scrollView->panel.get()) startingScrollPosition = panel->localPosition;
    // Taken once; an arrow moved later is still judged by the place it had here.
    if (previousArrow) previousArrowPosition = PositionOf(*previousArrow);
    if (nextArrow) nextArrowPosition = PositionOf(*nextArrow);
}

engine::Vec3 MyScrollView::PositionOf(const engine::Node& n) const {
    const engine::Vec3 p = n.position();
    return SceneCamera ? SceneCamera->LocalToWorld().Point(p) : p;
}

void MyScrollView::resetArrows() {
    if (!grid || (movement != Movement::Horizontal && movement != Movement::Vertical)) return;
    const std::vector<engine::Node*> items = grid->GetChildList();
    if (items.empty()) {
        // Nothing lies beyond either arrow.
        for (engine::Node* arrow : {previousArrow.get(), nextArrow.get()})
            if (arrow) arrow->SetActive(false);
        return;
    }
    firstItemPosition = PositionOf(*items.front());
    lastItemPosition = PositionOf(*items.back());
    const bool vertical = movement == Movement::Vertical;
    const bool before =
        vertical ? firstItemPosition.y > previousArrowPosition.y : firstItemPosition.x < previousArrowPosition.x;
    const bool after = vertical ? lastItemPosition.y < nextArrowPosition.y : lastItemPosition.x > nextArrowPosition.x;
    if (previousArrow) previousArrow->SetActive(before);
    if (nextArrow) nextArrow->SetActive(after);
}

void MyScrollView::NextPage() {
    if (!scrollView || !scrollView->panel) return;
    currentScrolledElements += elementsPerPage;
    const int lastPage = static_cast<int>(node().childCount()) - elementsPerPage;
    // With 10 children and 4 per page the index goes 0, 4, then 6 instead of 8, so the last page
    // is full. PreviousPage then steps 6, 2, 0, not back through 4.
    if (currentScrolledElements > lastPage) currentScrolledElements = lastPage;
    // A list shorter than a page would otherwise page to a negative index and spring backwards.
    currentScrolledElements = std::max(currentScrolledElements, 0);
    MoveBy({grid->cellWidth * static_cast<float>(currentScrolledElements), 0, 0});
}

void MyScrollView::PreviousPage() {
    if (!scrollView || !scrollView->panel) return;
    currentScrolledElements = std::max(currentScrolledElements - elementsPerPage, 0);
    MoveBy({grid->cellWidth * static_cast<float>(currentScrolledElements), 0, 0});
}

void MyScrollView::MoveBy(engine::Vec3 target) {
    engine::Node* panel = scrollView ? scrollView->panel.get() : nullptr;
    if (!panel) return;
    // Subtracting moves the content towards negative x: index 6 with cells 100 wide puts the panel
    // 600 left of its start.
    engine::SpringPanel::Begin(*panel, startingScrollPosition - target, springStrength);
}

void MyScrollView::Describe(engine::Describer& d) {
    d.Field("springStrength", springStrength);
    d.Field("scrollView", scrollView);
    d.Field("elementsPerPage", elementsPerPage);
    d.Field("currentScrolledElements", currentScrolledElements);
    d.Field("startingScrollPosition", startingScrollPosition);
    d.Field("grid", grid);
    d.Field("previousArrow", previousArrow);
    d.Field("nextArrow", nextArrow);
    d.Field("movement", movement);
    d.Field("firstItemPosition", firstItemPosition);
    d.Field("lastItemPosition", lastItemPosition);
    d.Field("previousArrowPosition", previousArrowPosition);
    d.Field("nextArrowPosition", nextArrowPosition);
    DescribeMethods(d);
}

}  // namespace game
