#pragma once
// The opaque middle of a picture that is not opaque everywhere (a table whose top edge shows the
// wall, a mat with rounded corners): a box of its pixels, all of them fully opaque, that a
// renderer may copy without blending and paint nothing under.
#include "platform/sdl/DamageTracker.h"

namespace platform {

// Pictures smaller than this are not searched: splitting their copy would save less than it costs.
constexpr long kOpaqueInteriorMinPixels = 128 * 128;

// ARGB8888 pixels (alpha in the top byte). The box is grown from the middle pixel: the opaque run
// of the middle row around it, or a part of that run narrowed evenly from both ends, then every
// row above and below that is opaque over it; the largest such box. Not the largest opaque box
// there is, but one found in about a pass over the pixels. Empty when the middle pixel is not
// opaque or the picture is small.
PixelBox OpaqueInterior(const void* pixels, int width, int height, int pitch);

}  // namespace platform
