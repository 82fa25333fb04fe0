/*
 * Keeps an item's lock as text in the preference store and reads it back on each query, so items
 * with equal lock keys see each other's changes at once. A stored unlock wins over the initial
 * value given to the constructor.
 */
#include "game/core/BaseItem.h"

#include <utility>

#include <nlohmann/json.hpp>

#include "engine/services/PrefsStore.h"

namespace game {
namespace {
constexpr std::string_view kLocked = "True";
constexpr std::string_view kUnlocked = "False";
}  // namespace

BaseItem::BaseItem(engine::PrefsStore& prefs, std::string id, std::string itemName, CurrencyType currencyType,
                   float price, bool isLocked)
    : id(std::move(id)), itemName(std::move(itemName)), currencyType(currencyType), price(price), prefs_(&prefs) {
    // Must follow the member initialisers, since the lock key is built from id and itemName.
    SetIsLocked(isLocked);
}

bool BaseItem::isLocked() const {
    if (!prefs_) return true;
    // Any stored text other than "True" counts as unlocked.
    return prefs_->GetString(LockKey(), kLocked) == kLocked;
}

void BaseItem::SetIsLocked(bool value) {
    if (!prefs_) return;
    const std::string key = LockKey();
    const std::string stored = prefs_->GetString(key, kLocked);
    if (stored == kLocked && value) {
        prefs_->SetString(key, kLocked);  // makes an absent key explicit
    } else if (!value) {
        prefs_->SetString(key, kUnlocked);
    }
    // value true on an unlocked item: an unlock is permanent.
}

void to_json(nlohmann::json& j, const BaseItem& item) {
    j = {{"id", item.id}, {"itemName", item.itemName}, {"isLocked", item.isLocked()}};
}

}  // namespace game
