#pragma once
// The part of a picture a fill amount shows, as triangles in the unit square of texture space
// (s to the right, t downwards, both 0..1). Horizontal fills grow from the left (inverted: the
// right), vertical ones from the bottom (inverted: the top), radial ones clockwise from twelve
// o'clock (inverted: counter-clockwise).
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Widget.h"

namespace platform {

// Appends three points per triangle to `out`; nothing for an amount of 0 or less.
void AppendFillTriangles(engine::FillDirection direction, float amount, bool invert, std::vector<engine::Vec2>& out);

}  // namespace platform
