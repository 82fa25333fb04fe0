#include "scene/Cells.h"

#include "engine/core/Node.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Button.h"
#include "engine/ui/DragScrollView.h"
#include "engine/ui/Widget.h"
#include "scene/Art.h"
#include "scene/Frame.h"

namespace scene {
namespace {

constexpr std::string_view kCard = "UI/Cells/Cell";
constexpr std::string_view kCardSelected = "UI/Cells/CellSelected";
constexpr std::string_view kLock = "UI/Lock";
// On the 200 px card: the close-up 160 px with its top-left at (20, 14), the lock 100 px at (112, 104).
constexpr int kLockPx = 100;
constexpr engine::Vec3 kCloseUpAt =
    Px(20 + kCloseUpPx / 2.0f - kCellPx / 2.0f, 14 + kCloseUpPx / 2.0f - kCellPx / 2.0f);
constexpr engine::Vec3 kLockAt = Px(112 + kLockPx / 2.0f - kCellPx / 2.0f, 104 + kLockPx / 2.0f - kCellPx / 2.0f);

engine::Node& Card(engine::Node& parent, const CellDef& def) {
    engine::Node& cell = parent.AddChild(def.name);
    cell.localPosition = def.position;
    cell.localScale = {def.scale, def.scale, 1};
    engine::SpriteWidget& card = AddSprite(cell, kCard, {kCellPx, kCellPx}, def.depth);
    auto& collider = cell.AddComponent<engine::BoxCollider>();
    engine::FitColliderToPixels(collider, kCellPx, kCellPx);
    auto& button = cell.AddComponent<engine::Button>();
    button.target = &card;
    button.normalSprite = card.spriteName();
    button.pressedSprite = std::string(kCardSelected);
    cell.AddComponent<engine::DragScrollView>();
    return cell;
}

void AddCloseUp(engine::Node& cell, const CellDef& def) {
    Picture(cell, {.name = "Item",
                   .path = def.picture,
                   .position = kCloseUpAt,
                   .size = {kCloseUpPx, kCloseUpPx},
                   .depth = def.depth + 1});
}

}  // namespace

engine::Node& ItemCell(engine::Node& parent, const CellDef& def) {
    engine::Node& cell = Card(parent, def);
    Picture(cell,
            {.name = "Lock", .path = kLock, .position = kLockAt, .size = {kLockPx, kLockPx}, .depth = def.depth + 2});
    AddCloseUp(cell, def);
    return cell;
}

engine::Node& DeleteCell(engine::Node& parent, const CellDef& def) {
    engine::Node& cell = Card(parent, def);
    AddCloseUp(cell, def);
    return cell;
}

}  // namespace scene
