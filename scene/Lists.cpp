#include "scene/Lists.h"

#include "engine/physics/BoxCollider.h"
#include "engine/ui/ClipArea.h"
#include "engine/ui/Grid.h"
#include "engine/ui/ScrollView.h"
#include "game/sewing/MyScrollView.h"
#include "scene/Buttons.h"
#include "scene/Frame.h"

namespace scene {
namespace {

constexpr float kArrowScale = 0.6f;  // 108 px
constexpr float kArrowGapPx = 8;     // between the clip edge and an arrow's face

}  // namespace

PagedRow PagedRowOf(engine::Node& parent, const PagedRowDef& def) {
    engine::Node& root = parent.AddChild(def.name);
    root.localPosition = def.position;
    const float widthPx =
        def.pitchPx * static_cast<float>(def.perPage - 1) + static_cast<float>(def.cellPx) + 2 * def.paddingPx;

    engine::Node& viewNode = root.AddChild("View");
    auto& clip = viewNode.AddComponent<engine::ClipArea>();
    clip.width = static_cast<int>(widthPx + 0.5f);
    clip.height = def.cellPx + 2 * static_cast<int>(def.paddingPx + 0.5f);
    // The gaps between the cells take a drag too.
    engine::FitColliderToPixels(viewNode.AddComponent<engine::BoxCollider>(), widthPx, static_cast<float>(def.cellPx));
    auto& view = viewNode.AddComponent<engine::ScrollView>();
    view.padding = def.paddingPx;

    engine::Node& items = viewNode.AddChild("Items");
    items.localPosition = Px(-widthPx / 2 + def.paddingPx + static_cast<float>(def.cellPx) / 2, 0);
    view.panel = &items;
    auto& grid = items.AddComponent<engine::Grid>();
    grid.cellWidth = def.pitchPx * kPx;
    auto& pages = items.AddComponent<game::MyScrollView>();
    pages.elementsPerPage = def.perPage;
    pages.movement = game::MyScrollView::Movement::Horizontal;

    const float arrowPx = widthPx / 2 + kArrowGapPx + layout::kRoundButtonSize * kArrowScale / 2;
    engine::Node& previous = RoundButton(root, {.name = "Previous",
                                                .icon = "UI/Icons/Back",
                                                .position = Px(-arrowPx, 0),
                                                .scale = kArrowScale,
                                                .depth = def.depth});
    engine::Node& next = RoundButton(root, {.name = "Next",
                                            .icon = "UI/Icons/Next",
                                            .position = Px(arrowPx, 0),
                                            .scale = kArrowScale,
                                            .depth = def.depth});
    OnClick<&game::MyScrollView::PreviousPage>(previous, pages);
    OnClick<&game::MyScrollView::NextPage>(next, pages);
    previous.SetActive(false);  // the row starts on its first page
    pages.previousArrow = &previous;
    pages.nextArrow = &next;
    return {root, items, pages};
}

// Call it after the last cell is added; without a Grid on items it does nothing.
void LayOut(const PagedRow& row) {
    if (auto* grid = row.items.GetComponent<engine::Grid>()) grid->Reposition();
}

}  // namespace scene
