#include "scene/dressup/DressChoice.h"

#include <string>

#include "engine/core/World.h"
#include "engine/ui/Widget.h"
#include "game/core/GameManager.h"
#include "game/dressup/DressGridPanel.h"
#include "scene/Toolkit.h"

namespace scene {
namespace {

// The card stands at kCardAt of the frame, shrunk to kCardScale so that it clears the settings
// button and, on the measurement screen, the surprise box over the window; the rest is placed
// on the card, in its own pixels from its middle: the grid's middle cell and the distance
// between cells, the large dress (Dress/, 500 x 640) and the next button under it.
constexpr engine::Vec2 kCardAt = {1110, 560};
constexpr float kCardScale = 0.85f;
constexpr engine::Vec2 kGridCentre = {-270, 5};
constexpr float kCellPitchPx = 220;
constexpr int kColumns = 3;
constexpr engine::Vec2 kDressAt = {330, -70};
constexpr float kDressScale = 0.92f;
constexpr int kDressWidth = 500, kDressHeight = 640;
constexpr engine::Vec2 kNextAt = {330, 330};

constexpr std::string_view kChosenCard = "UI/Cells/CellSelected";

// Layers above `depth`: the card, the cells (card, close-up, lock), the dress, the button.
constexpr int kCardLayer = 0, kCellLayer = 10, kDressLayer = 20, kNextLayer = 30;

}  // namespace

engine::Node& BuildDressChoice(engine::World& world, engine::Node& parent, game::DressGridPanel& panel, int depth) {
    engine::Node& choice = ChildAt(parent, "DressChoice", Screen(kCardAt));
    choice.localScale = {kCardScale, kCardScale, 1};
    Picture(choice, {.name = "Card",
                     .path = layout::kLargeFrame,
                     .size = {layout::kLargeFrameWidth, layout::kLargeFrameHeight},
                     .depth = depth + kCardLayer});

    engine::Node& grid = choice.AddChild("Grid");
    grid.localPosition = Px(kGridCentre.x, kGridCentre.y);
    const game::ItemDictionary& dresses = game::Singleton<game::GameManager>::Instance(world)->dressDictionary;
    int i = 0;
    for (const game::ItemDictionary::Entry& entry : dresses) {
        const float column = static_cast<float>(i % kColumns - 1), row = static_cast<float>(i / kColumns - 1);
        engine::Node& cell =
            ItemCell(grid, {.name = "Dress" + entry.key,
                            .picture = std::string(game::DressGridPanel::kUnlockPicturePath) + entry.key,
                            .position = Px(column * kCellPitchPx, row * kCellPitchPx),
                            .depth = depth + kCellLayer});
        OnClick<&game::DressGridPanel::OnButtonClicked>(cell, panel, entry.key);
        panel.dressInGrid.emplace_back(&cell);
        panel.dressPictureInGrid.emplace_back(cell.Find("Item")->GetComponent<engine::TextureWidget>());
        ++i;
    }
    // The chosen cell's card in its selected look, over the card and under the dress and lock;
    // the panel puts it on the chosen cell.
    engine::Node& chosen = Picture(
        grid, {.name = "ChosenMark", .path = kChosenCard, .size = {kCellPx, kCellPx}, .depth = depth + kCellLayer});
    chosen.SetActive(false);
    panel.chosenMark = &chosen;

    engine::Node& large = choice.AddChild("ChosenDress");
    large.localPosition = Px(kDressAt.x, kDressAt.y);
    large.localScale = {kDressScale, kDressScale, 1};
    auto& picture = large.AddComponent<engine::TextureWidget>();
    picture.SetSize(kDressWidth, kDressHeight);
    picture.depth = depth + kDressLayer;
    for (const game::ItemDictionary::Entry& entry : dresses)
        picture.upcoming.push_back(
            world.services().resources->LoadTexture(std::string(game::DressGridPanel::kDressPath) + entry.key));
    panel.dressOnScreen = &picture;
    large.SetActive(false);

    return RoundButton(choice, {.name = "NextButton",
                                .icon = "UI/Icons/Next",
                                .position = Px(kNextAt.x, kNextAt.y),
                                .depth = depth + kNextLayer});
}

}  // namespace scene
