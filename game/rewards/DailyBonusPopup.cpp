/*
 * Marks the bonus items the player owns and leads on to the gift wheel or back. The ticks follow
 * the lock flags of the items in the game manager rather than the stored gift index, so an item
 * unlocked in another way is ticked too.
 */
#include "game/rewards/DailyBonusPopup.h"

#include "engine/core/World.h"
#include "game/core/BaseItem.h"
#include "game/core/GameManager.h"
#include "game/menus/MenuCalls.h"
#include "game/rewards/DailyBonusBrenvo.h"

namespace game {

void DailyBonusPopup::OnDailyBonus() {
    GameManager* gm = Singleton<GameManager>::Instance(world());
    if (!gm) return;
    const auto& bonus = DailyBonusBrenvo::BonusItems();
    // Stops at the shorter of the two lists, so a scene with fewer ticks leaves the last items
    // unmarked. Ticks are switched on here and not off.
    for (std::size_t p = 0; p < bonus.size() && p < ticks.size(); ++p) {
        const BaseItem* item = bonus[p].Find(*gm);
        if (item && !item->isLocked() && ticks[p]) ticks[p]->SetActive(true);
    }
}

void DailyBonusPopup::OnCloseButtonClicked() {
    if (auto* nav = menus::Navigation(world(), kTypeName)) nav->PopMenu();
}

void DailyBonusPopup::OnWheelButtonClicked() {
    menus::PlayClick(world());
    if (auto* nav = menus::Navigation(world(), kTypeName)) nav->PushPanel(GameState::DailyBonusWheel);
}

void DailyBonusPopup::Describe(engine::Describer& d) {
    d.Field("ticks", ticks);
    d.fields().emplace("ticked", [this] {
        nlohmann::json shown = nlohmann::json::array();
        for (const auto& tick : ticks) shown.push_back(tick && tick->activeSelf());
        return shown;
    });
    DescribeMethods(d);
    BasePanel::Describe(d);
}

}  // namespace game
