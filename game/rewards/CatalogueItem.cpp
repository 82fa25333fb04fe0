#include "game/rewards/CatalogueItem.h"

#include "game/core/GameManager.h"

namespace game {

BaseItem* CatalogueItem::Find(const GameManager& gm) const {
    switch (kind) {
        case ItemKind::Dress:
            return gm.dressDictionary.Find(key);
        case ItemKind::Shoes:
            return gm.shoesDictionary.Find(key);
        case ItemKind::Necklace:
            return gm.necklessDictionary.Find(key);
        case ItemKind::Crown:
            return gm.crownsDictionary.Find(key);
    }
    return nullptr;
}

std::string_view CatalogueItem::Caption() const {
    switch (kind) {
        case ItemKind::Dress:
            return "Dress";
        case ItemKind::Shoes:
            return "Shoes";
        case ItemKind::Necklace:
            return "Necklace";
        case ItemKind::Crown:
            return "Crown";
    }
    return {};
}

std::string CatalogueItem::CongratzPath() const {
    switch (kind) {
        case ItemKind::Dress:
            return "Congratz/Dresses/" + key;
        case ItemKind::Shoes:
            return "Congratz/Shoes/" + key;
        case ItemKind::Necklace:
            return "Congratz/Necklaces/" + key;
        case ItemKind::Crown:
            return "Congratz/Crowns/" + key;
    }
    return {};
}

}  // namespace game
