#pragma once
// A row of cells paged by two arrows (MyScrollView on a scroll view): the cells sit in a clip
// area that a finger can drag, one pitch apart, and the round arrows just outside the area's
// ends page the row by `perPage` cells, each shown only while there are cells beyond it.
//
//   PagedRow row = PagedRowOf(grid, {.name = "Shoes", .position = Px(0, 0), .depth = kCellDepth});
//   ItemCell(row.items, {.name = "Shoes1", .picture = "Congratz/Shoes/1", .depth = kCellDepth});  // ... in order
//   LayOut(row);
#include <string>

#include "engine/core/Math.h"

namespace engine {
class Node;
}
namespace game {
class MyScrollView;
}

namespace scene {

struct PagedRowDef {
    std::string name{};
    engine::Vec3 position{};  // the centre of the visible part, from the parent
    int perPage = 3;
    float pitchPx = 226;   // from one cell's centre to the next
    int cellPx = 200;      // a cell's card: the row's height, and how far the cells reach
    float paddingPx = 13;  // from the clip edge to the nearest card, room for what hangs over it
    int depth = 0;         // of the arrows
};

struct PagedRow {
    engine::Node& root;
    engine::Node& items;  // the cells go here, in order; the first rests at the left edge
    game::MyScrollView& pages;
};

PagedRow PagedRowOf(engine::Node& parent, const PagedRowDef& def);
// Lays the cells out now, so the row is right before its first frame.
void LayOut(const PagedRow& row);

}  // namespace scene
