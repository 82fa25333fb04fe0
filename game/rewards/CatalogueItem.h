#pragma once
// A catalogue item named by its kind and map key, the way the reward lists name items, with
// what every screen that offers it shows: its caption ("Dress", "Shoes", "Necklace", "Crown")
// and its picture on the unlock pop-ups ("Congratz/Dresses/" + key, ...).
#include <string>
#include <string_view>

namespace game {

class BaseItem;
class GameManager;

enum class ItemKind { Dress, Shoes, Necklace, Crown };

struct CatalogueItem {
    ItemKind kind = ItemKind::Dress;
    std::string key;

    // The shared item of the game manager's map of this kind; null when the key is not in it.
    BaseItem* Find(const GameManager& gm) const;
    // In English, as the reward context keeps it; Tr(caption) where it is shown.
    std::string_view Caption() const;
    std::string CongratzPath() const;

    friend bool operator==(const CatalogueItem&, const CatalogueItem&) = default;
};

}  // namespace game
