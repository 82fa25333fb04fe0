/*
 * Pairs cells with items purely by position, so cells laid out in another order than the map would
 * lose the wrong marks, and fills the reward context before pushing the pop-up that offers the
 * item.
 */
#include "game/dressup/ItemCells.h"

#include "engine/core/World.h"
#include "game/core/ItemDictionary.h"
#include "game/navigation/GameNavigationController.h"
#include "game/rewards/RewardUnlocker.h"

namespace game {

void HideUnlockedMarks(const ItemDictionary& items, const std::vector<engine::Ref<engine::Node>>& cells) {
    std::size_t i = 0;
    for (const ItemDictionary::Entry& entry : items) {
        // The shorter side ends the pairing: with 5 items and 3 cells, items 3 and 4 get a null
        // cell and are skipped.
        engine::Node* cell = i < cells.size() ? cells[i].get() : nullptr;
        ++i;
        if (cell && cell->childCount() > 0 && !entry.item->isLocked()) cell->child(0)->SetActive(false);
    }
}

std::vector<bool> LockMarksShown(const std::vector<engine::Ref<engine::Node>>& cells) {
    std::vector<bool> shown;
    // An empty or childless cell adds false, so the result stays index for index with the row.
    for (const engine::Ref<engine::Node>& cell : cells)
        shown.push_back(cell && cell->childCount() > 0 && cell->child(0)->activeSelf());
    return shown;
}

void OfferLockedItem(engine::World& world, BaseItem& item, std::string_view picturePath, std::string caption) {
    if (RewardUnlocker* context = Singleton<RewardUnlocker>::Instance(world))
        context->SetContext(&item, world.services().resources->LoadTexture(picturePath), std::move(caption));
    if (GameNavigationController* nav = GameNavigationController::Instance(world))
        nav->PushPanel(GameState::WatchVideoPopUp);
}

}  // namespace game
