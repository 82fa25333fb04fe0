#include "game/rewards/CatalogueItem.h"

#include "engine/services/Translate.h"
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
            return engine::TrLater("Dress");
        case ItemKind::Shoes:
            return engine::TrLater("Shoes");
        case ItemKind::Necklace:
            return engine::TrLater("Necklace");
        case ItemKind::Crown:
            return engine::TrLater("Crown");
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
