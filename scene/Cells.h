#pragma once
// The cells of the item grids (assets/STYLE.md, "Grid thumbnails"): a cream card with the item's
// close-up, and on a locked item the lock over the card's lower-right edge. A cell is a button
// (bind its handler with OnClick and the item's key) that shows the selected card while pressed,
// and passes drags on to a scroll view it sits in. Positions are world offsets from the parent.
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {
class Node;
}

namespace scene {

constexpr int kCellPx = 200;
constexpr int kCloseUpPx = 160;  // the close-up on the card

struct CellDef {
    std::string name{};
    std::string_view picture{};  // on the card: the item's close-up, or the take-it-off picture
    engine::Vec3 position{};
    float scale = 1;
    int depth = 0;
};
// An item's cell: its lock mark is child 0, shown (the item screens hide it when the item is
// unlocked); the close-up follows as child 1.
engine::Node& ItemCell(engine::Node& parent, const CellDef& def);
// A grid's delete cell: the card with the take-it-off picture, no lock mark.
engine::Node& DeleteCell(engine::Node& parent, const CellDef& def);

}  // namespace scene
