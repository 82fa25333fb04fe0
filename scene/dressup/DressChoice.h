#pragma once
// The dress choice both selection screens show, on a large card in the middle of the frame: the
// catalogue's dresses in a 3 x 3 grid (cell i for the i-th key of the dress map, calling
// OnButtonClicked with that key; every lock mark shown until the panel hides it), the mark of the
// chosen cell, the large dress beside the grid, and the next button under it. Fills the panel's
// dressInGrid, chosenMark and dressOnScreen and returns the next button, whose handlers the
// screen binds.
namespace engine {
class Node;
class World;
}  // namespace engine
namespace game {
class DressGridPanel;
}

namespace scene {

engine::Node& BuildDressChoice(engine::World& world, engine::Node& parent, game::DressGridPanel& panel, int depth);

}  // namespace scene
