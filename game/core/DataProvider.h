#pragma once
// The fixed catalogue. Each call builds a fresh map of one item kind; building an item passes
// its initial lock value through BaseItem::SetIsLocked, so a call writes the lock flags of items
// never unlocked. Build in the order dresses, shoes, necklaces, crowns: shoes write "False" for
// 1_1 to 5_5 first, which is why necklace 5 (marked locked) starts unlocked.
#include "game/core/ItemDictionary.h"

namespace engine {
class PrefsStore;
}

namespace game {

class DataProvider {
public:
    DataProvider() = delete;

    static ItemDictionary GetDressDictionary(engine::PrefsStore& prefs);
    static ItemDictionary GetShoesDictionary(engine::PrefsStore& prefs);
    static ItemDictionary GetNecklessDictionary(engine::PrefsStore& prefs);
    static ItemDictionary GetCrownsDictionary(engine::PrefsStore& prefs);
};

}  // namespace game
