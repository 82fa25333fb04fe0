/*
 * Stores entries in a vector and finds keys by scanning from the front, so insertion order doubles
 * as display order.
 */
#include "game/core/ItemDictionary.h"

#include <cassert>
#include <utility>

#include <nlohmann/json.hpp>

namespace game {

BaseItem& ItemDictionary::Add(std::string key, std::unique_ptr<BaseItem> item) {
    assert(item && "an item dictionary holds no empty entries");
    assert(!Contains(key) && "an item dictionary key must be unique");
    entries_.push_back({std::move(key), std::move(item)});
    // The reference stays good when the vector grows, since growth moves the owning pointer and
    // not the item.
    return *entries_.back().item;
}

BaseItem* ItemDictionary::Find(std::string_view key) const {
    for (const Entry& e : entries_)
        if (e.key == key) return e.item.get();
    return nullptr;
}

std::vector<std::string> ItemDictionary::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(entries_.size());
    for (const Entry& e : entries_) keys.push_back(e.key);
    return keys;
}

void to_json(nlohmann::json& j, const ItemDictionary::Entry& entry) {
    // The item must be written first: this assignment replaces the whole JSON value and would wipe
    // a key set earlier.
    j = *entry.item;
    j["key"] = entry.key;
}

}  // namespace game
