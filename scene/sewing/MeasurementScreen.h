#pragma once
// The measurement screen (state SelectionScene): the girl in the middle, five measuring spots
// on her body with a "MeterTape" target each, their scales and size labels, the measuring tape
// with its stroke tweens and the turn for the arm, one gesture hint per measurement, the skip
// button, the surprise box and the corner menu. When the tape hides itself after the fifth
// measurement, the room dims and the dress choice pops up: the grid of nine dresses, the large
// chosen dress and the next button, which goes on to the sewing by way of DressSelection.
#include "scene/Builder.h"

namespace scene {

engine::Node& BuildSelectionScreenPanel(engine::World& world, engine::Node& parent);

}  // namespace scene
