#pragma once
// The measurement screen (state SelectionScene): the girl in the middle, five measuring spots
// on her body with a "MeterTape" target each, their scales and size labels, the measuring tape
// with its stroke tweens and the turn for the arm, one gesture hint per measurement, the skip
// button, the surprise box and the corner menu. The dress grid of the same screen has its place
// kept empty.
#include "scene/Builder.h"

namespace scene {

engine::Node& BuildSelectionScreenPanel(engine::World& world, engine::Node& parent);

}  // namespace scene
