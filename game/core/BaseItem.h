#pragma once
// One catalogue item. Its lock flag is not held here but in the preference store under
// id + "_" + itemName as "True" (locked) or "False"; an absent key reads as locked. Shoes,
// necklaces and crowns with the same number share one key, hence one lock. An unlocked item is
// never locked again. Writes are not saved; the flows that grant a reward save the store.
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace engine {
class PrefsStore;
}

namespace game {

class BaseItem {
public:
    enum class CurrencyType { Default = 0, XP = 1, Coins = 2, Gems = 3 };

    // Empty item without a store: reads as locked, ignores lock writes.
    BaseItem() = default;
    // Applies isLocked through SetIsLocked, so building an item may write to the store.
    // prefs must outlive the item.
    BaseItem(engine::PrefsStore& prefs, std::string id, std::string itemName, CurrencyType currencyType, float price,
             bool isLocked);

    std::string id;
    std::string itemName;
    CurrencyType currencyType = CurrencyType::Default;
    float price = 0;

    bool isLocked() const;
    void SetIsLocked(bool value);
    std::string LockKey() const { return id + "_" + itemName; }

private:
    engine::PrefsStore* prefs_ = nullptr;
};

void to_json(nlohmann::json& j, const BaseItem& item);

}  // namespace game
