#include "game/rewards/RewardUnlocker.h"

#include <utility>

#include "engine/core/World.h"
#include "engine/services/PrefsStore.h"
#include "game/core/BaseItem.h"
#include "game/menus/MenuCalls.h"
#include "game/navigation/GameNavigationController.h"
#include "game/rewards/EmitShineParticles.h"

namespace game {

void RewardUnlocker::SetContext(BaseItem* item, std::shared_ptr<const engine::Texture> texture, std::string text) {
    itemToUnlock = item;
    itemToUnlockTexture = std::move(texture);
    itemToUnlockText = std::move(text);
}

void RewardUnlocker::RewardUser() {
    if (itemToUnlock) itemToUnlock->SetIsLocked(false);
    world().Broadcast("UpdateUiChanges");
    if (EmitShineParticles* shine = EmitShineParticles::Instance(world())) shine->EmitTheParticles();
    services().prefs->Save();
    if (!itemToUnlock) return;
    // After the reward show, not at a tap.
    if (GameNavigationController* nav = GameNavigationController::Instance(world()))
        menus::PushUnasked(world(), *nav, GameState::Congratulations);
}

void RewardUnlocker::OnSelectionPanel() {
    if (GameNavigationController* nav = GameNavigationController::Instance(world()))
        nav->PopMenuToState(GameState::DressSelection);
}

void RewardUnlocker::Describe(engine::Describer& d) {
    DescribeMethods(d);
    d.fields().emplace("itemToUnlockTexture", [this] {
        return itemToUnlockTexture ? nlohmann::json(itemToUnlockTexture->path) : nlohmann::json();
    });
    d.Field("itemToUnlockText", itemToUnlockText);
    d.fields().emplace("itemToUnlock",
                       [this] { return itemToUnlock ? nlohmann::json(itemToUnlock->LockKey()) : nlohmann::json(); });
}

}  // namespace game
