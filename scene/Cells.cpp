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
constexpr int kCloseUpPx = 160, kLockPx = 100;
constexpr engine::Vec3 kCloseUpAt =
    Px(20 + kCloseUpPx / 2.0f - kCellPx / 2.0f, 14 + kCloseUpPx / 2.0f - kCellPx / 2.0f);
constexpr engine::Vec3 kLockAt = Px(112 + kLockPx / 2.0f - kCellPx / 2.0f, 104 + kLockPx / 2.0f - kCellPx / 2.0f);

engine::Node& Card(engine::Node& parent, std::string name, engine::Vec3 position, float scale, int depth) {
    engine::Node& cell = parent.AddChild(std::move(name));
    cell.localPosition = position;
    cell.localScale = {scale, scale, 1};
    engine::SpriteWidget& card = AddSprite(cell, kCard, {kCellPx, kCellPx}, depth);
    auto& collider = cell.AddComponent<engine::BoxCollider>();
    engine::FitColliderToPixels(collider, kCellPx, kCellPx);
    auto& button = cell.AddComponent<engine::Button>();
    button.target = &card;
    button.normalSprite = card.spriteName();
    button.pressedSprite = std::string(kCardSelected);
    cell.AddComponent<engine::DragScrollView>();
    return cell;
}

}  // namespace

engine::Node& ItemCell(engine::Node& parent, std::string name, std::string_view closeUp, engine::Vec3 position,
                       float scale, int depth) {
    engine::Node& cell = Card(parent, std::move(name), position, scale, depth);
    Picture(cell, {.name = "Lock", .path = kLock, .position = kLockAt, .size = {kLockPx, kLockPx}, .depth = depth + 2});
    Picture(cell, {.name = "Item",
                   .path = closeUp,
                   .position = kCloseUpAt,
                   .size = {kCloseUpPx, kCloseUpPx},
                   .depth = depth + 1});
    return cell;
}

engine::Node& DeleteCell(engine::Node& parent, std::string name, std::string_view picture, engine::Vec3 position,
                         float scale, int depth) {
    engine::Node& cell = Card(parent, std::move(name), position, scale, depth);
    Picture(cell, {.name = "Item",
                   .path = picture,
                   .position = kCloseUpAt,
                   .size = {kCloseUpPx, kCloseUpPx},
                   .depth = depth + 1});
    return cell;
}

}  // namespace scene
