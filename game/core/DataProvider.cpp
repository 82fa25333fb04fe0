#include "game/core/DataProvider.h"

#include <memory>
#include <string>

namespace game {
namespace {

// Items 1..count keyed by their number, the first `unlocked` of them free from the start.
ItemDictionary Numbered(engine::PrefsStore& prefs, int count, int unlocked) {
    ItemDictionary map;
    for (int n = 1; n <= count; ++n) {
        const std::string key = std::to_string(n);
        // Key and name are the same number, so item 3 has lock key "3_3". With unlocked = 5, items
        // 1 to 5 start free and 6 onward start locked.
        map.Add(key, std::make_unique<BaseItem>(prefs, key, key, BaseItem::CurrencyType::Default, 0.0f, n > unlocked));
    }
    return map;
}

}  // namespace

ItemDictionary DataProvider::GetDressDictionary(engine::PrefsStore& prefs) {
    ItemDictionary map;
    for (int i = 0; i < 9; ++i) {
        const std::string key = std::to_string(i);
        // Keys run one behind the names: key "0" is "Dress1", stored under "0_Dress1". Dress1 to
        // Dress5 start free, Dress6 to Dress9 locked.
        map.Add(key, std::make_unique<BaseItem>(prefs, key, "Dress" + std::to_string(i + 1),
                                                BaseItem::CurrencyType::Default, 0.0f, i >= 5));
    }
    return map;
}

ItemDictionary DataProvider::GetShoesDictionary(engine::PrefsStore& prefs) {
    return Numbered(prefs, 9, 5);
}

ItemDictionary DataProvider::GetNecklessDictionary(engine::PrefsStore& prefs) {
    return Numbered(prefs, 8, 4);
}

ItemDictionary DataProvider::GetCrownsDictionary(engine::PrefsStore& prefs) {
    return Numbered(prefs, 10, 5);
}

}  // namespace game
