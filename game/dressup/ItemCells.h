#pragma once
// What the item screens (the two dress grids and the dress-up panel) do with a row of cells
// that stands for an item map: cell i shows the i-th item of the map, and its first child is
// the item's lock mark.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"

namespace engine {
class Node;
class World;
}  // namespace engine

namespace game {

class BaseItem;
class ItemDictionary;

// Walks the map in key order beside the cells and hides the lock mark of every cell whose item
// is unlocked. A locked item's mark keeps whatever state it has: marks are only ever hidden.
// Cells missing from the row, or without a child, are passed over.
void HideUnlockedMarks(const ItemDictionary& items, const std::vector<engine::Ref<engine::Node>>& cells);

// Whether each cell's lock mark shows, in cell order (for the driver and tests).
std::vector<bool> LockMarksShown(const std::vector<engine::Ref<engine::Node>>& cells);

// Fills the reward context with a locked item, its unlock picture and its caption, then opens
// the watch-video pop-up.
void OfferLockedItem(engine::World& world, BaseItem& item, std::string_view picturePath, std::string caption);

}  // namespace game
