#include "scene/dressup/DressupScreen.h"

#include "scene/dressup/FinalScreen.h"

#include <array>
#include <string>

#include "engine/core/World.h"
#include "engine/ui/Widget.h"
#include "game/core/GameManager.h"
#include "game/dressup/DressupPanel.h"
#include "game/sewing/SetRenderQueue.h"
#include "scene/Toolkit.h"
#include "scene/menus/SettingsMenu.h"
#include "scene/rewards/RewardScreens.h"

namespace scene {
namespace {

using engine::Vec2;
using game::DressupPanel;

// The girl stands left of the middle, her canvas at (230, 50), leaving the right for the grids.
constexpr float kGirlShiftPx = 230 - kGirlCanvas.x;
// The girl and her layers above her, in the drawing order of assets/STYLE.md.
constexpr int kGirlDepth = 10, kDressDepth = 11, kShoesDepth = 12, kNecklessDepth = 13, kCrownDepth = 14;

// The wardrobe card on the right; the category buttons sit in a row on its top edge, the open
// grid's glow behind its button; the grid, three cells a page, across its middle with its arrows
// inside the card; the next button on its lower right corner. All of it whole inside a 900 x 700
// window, which keeps x 266..1654 of the frame.
constexpr Vec2 kCardAt = {1160, 560};
constexpr int kCardDepth = 15;
constexpr float kTabsY = 250, kTabPitchPx = 190, kTabScale = 0.9f;
constexpr int kGlowPx = 270;
constexpr int kGlowDepth = 20, kTabDepth = 30;
constexpr Vec2 kRowAt = {kCardAt.x, 600};
constexpr int kPerPage = 3, kCellDepth = 40, kArrowDepth = 50;
constexpr float kCellScale = 1.05f, kPitchPx = 232, kPaddingPx = 15;
constexpr int kCellSizePx = static_cast<int>(kCellPx * kCellScale);
constexpr Vec2 kNextAt = {1520, 920};
constexpr int kNextDepth = 60;
// The surprise box waits on the rug below the wardrobe, between the girl and the next button.
constexpr Vec2 kSurpriseAt = {960, 925};
constexpr int kSurpriseDepth = 70;

struct Side {
    std::string_view name;      // of the grid's nodes
    std::string_view icon;      // on its category button
    std::string_view closeUps;  // + key: the cells' pictures
    std::string_view deletePicture;
};
constexpr std::array<Side, DressupPanel::kCategoryCount> kSides = {{
    {"Dress", "UI/Icons/Dress", "Congratz/Dresses/", "UI/Cells/DeleteDress"},
    {"Shoes", "UI/Icons/Shoes", "Congratz/Shoes/", "UI/Cells/DeleteShoes"},
    {"Neckless", "UI/Icons/Necklace", "Congratz/Necklaces/", "UI/Cells/DeleteNecklace"},
    {"Crowns", "UI/Icons/Crown", "Congratz/Crowns/", "UI/Cells/DeleteCrown"},
}};

// A layer on its band of the girl's canvas, with no picture yet; its place in the drawing order is
// fixed.
engine::TextureWidget& Layer(engine::Node& model, std::string name, const layout::WornBand& band, int renderQueue) {
    engine::Node& node = model.AddChild(std::move(name));
    node.localPosition = OnGirl(model, band.middle());
    auto& layer = node.AddComponent<engine::TextureWidget>();
    layer.SetSize(band.width, band.height);
    // In place from the first frame, which is drawn before SetRenderQueue's first update.
    layer.depth = renderQueue;
    node.AddComponent<game::SetRenderQueue>().renderQueue = renderQueue;
    return layer;
}

// One category: its button, its grid with the glow that marks it open, its cells.
template <auto OpenGrid, auto SelectItem>
void BuildSide(engine::Node& root, DressupPanel& panel, DressupPanel::Category category,
               const game::ItemDictionary& items, std::vector<engine::Ref<engine::Node>>& cells) {
    const Side& side = kSides[category];
    const float fromMiddle = static_cast<float>(category) - (DressupPanel::kCategoryCount - 1) / 2.0f;
    const engine::Vec3 tabAt = Screen(kCardAt.x + kTabPitchPx * fromMiddle, kTabsY);
    engine::Node& tab = RoundButton(root, {.name = std::string(side.name) + "Button",
                                           .icon = side.icon,
                                           .position = tabAt,
                                           .scale = kTabScale,
                                           .depth = kTabDepth});
    OnClick<OpenGrid>(tab, panel);

    engine::Node& grid = root.AddChild(std::string(side.name) + "Grid");
    Picture(grid, {.name = "Open",
                   .path = "UI/Glow",
                   .position = tabAt + Px(0, 10),
                   .size = {kGlowPx, kGlowPx},
                   .depth = kGlowDepth});
    PagedRow row = PagedRowOf(grid, {.name = std::string(side.name) + "Row",
                                     .position = Screen(kRowAt),
                                     .perPage = kPerPage,
                                     .pitchPx = kPitchPx,
                                     .cellPx = kCellSizePx,
                                     .paddingPx = kPaddingPx,
                                     .depth = kArrowDepth});
    engine::Node& remove = DeleteCell(row.items, {.name = std::string(side.name) + "Delete",
                                                  .picture = side.deletePicture,
                                                  .scale = kCellScale,
                                                  .depth = kCellDepth});
    OnClick<SelectItem>(remove, panel, std::string(DressupPanel::kDelete));
    for (const game::ItemDictionary::Entry& entry : items) {
        engine::Node& cell = ItemCell(row.items, {.name = std::string(side.name) + entry.key,
                                                  .picture = std::string(side.closeUps) + entry.key,
                                                  .scale = kCellScale,
                                                  .depth = kCellDepth});
        OnClick<SelectItem>(cell, panel, entry.key);
        cells.emplace_back(&cell);
    }
    LayOut(row);
    panel.sideGrids.emplace_back(&grid);
    if (category != DressupPanel::kDress) grid.SetActive(false);  // the dresses are open first
}

}  // namespace

std::vector<FabricLook> DressupFabrics() {
    return {{"Dressup/", {layout::kDressBand.width, layout::kDressBand.height}},
            {"Congratz/Dresses/", {kCloseUpPx, kCloseUpPx}, kCellScale}};
}

engine::Node& BuildDressupPanel(engine::World& world, engine::Node& parent) {
    auto& panel = ScreenRoot<DressupPanel>(world, parent, "DressupPanel");
    engine::Node& root = panel.node();
    Backdrop(root);

    engine::Node& model = root.AddChild("Model");
    Girl(model, kGirlDepth);
    panel.dress = &Layer(model, "Dress", layout::kDressBand, kDressDepth);
    panel.shoes = &Layer(model, "Shoes", layout::kShoesBand, kShoesDepth);
    panel.neckless = &Layer(model, "Neckless", layout::kNecklaceBand, kNecklessDepth);
    panel.crowns = &Layer(model, "Crown", layout::kCrownBand, kCrownDepth);
    model.localPosition = Px(kGirlShiftPx, 0);

    Picture(root, {.name = "Wardrobe",
                   .path = layout::kPopupFrame,
                   .position = Screen(kCardAt),
                   .size = {layout::kPopupWidth, layout::kPopupHeight},
                   .depth = kCardDepth});
    const auto& gm = *game::Singleton<game::GameManager>::Instance(world);
    BuildSide<&DressupPanel::OnDressButtonClicked, &DressupPanel::OnDressSelectionClicked>(
        root, panel, DressupPanel::kDress, gm.dressDictionary, panel.dressInGrid);
    for (const engine::Ref<engine::Node>& cell : panel.dressInGrid)
        panel.dressPictureInGrid.emplace_back(cell->Find("Item")->GetComponent<engine::TextureWidget>());
    BuildSide<&DressupPanel::OnShoesButtonClicked, &DressupPanel::OnShoesSelectionClicked>(
        root, panel, DressupPanel::kShoes, gm.shoesDictionary, panel.shoesInGrid);
    BuildSide<&DressupPanel::OnNecklessButtonClicked, &DressupPanel::OnNecklessSelectionClicked>(
        root, panel, DressupPanel::kNeckless, gm.necklessDictionary, panel.necklessInGrid);
    BuildSide<&DressupPanel::OnCrownsButtonClicked, &DressupPanel::OnCrownSelectionClicked>(
        root, panel, DressupPanel::kCrowns, gm.crownsDictionary, panel.crownsInGrid);

    engine::Node& next = RoundButton(
        root, {.name = "NextButton", .icon = "UI/Icons/Next", .position = Screen(kNextAt), .depth = kNextDepth});
    OnClick<&DressupPanel::OnNextButtonClicked>(next, panel);
    SurpriseBox(world, root, Screen(kSurpriseAt), kSurpriseDepth);
    BuildInGameMenus(world, root);
    // The final screen comes next.
    FabricAhead(root, FinalFabrics());
    return root;
}

}  // namespace scene
