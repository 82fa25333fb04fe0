#pragma once
// A catalogue map from key to item that keeps insertion order: the selection screens show the
// i-th key in the i-th cell. Items are owned here and never move, so screens may keep pointers
// for as long as the dictionary lives.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "game/core/BaseItem.h"

namespace game {

class ItemDictionary {
public:
    struct Entry {
        std::string key;
        std::unique_ptr<BaseItem> item;
    };

    // Adds at the end; a key already present is a programmer error.
    BaseItem& Add(std::string key, std::unique_ptr<BaseItem> item);
    BaseItem* Find(std::string_view key) const;
    bool Contains(std::string_view key) const { return Find(key) != nullptr; }
    std::vector<std::string> Keys() const;

    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    const Entry& at(std::size_t index) const { return entries_.at(index); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

private:
    std::vector<Entry> entries_;
};

void to_json(nlohmann::json& j, const ItemDictionary::Entry& entry);

}  // namespace game
