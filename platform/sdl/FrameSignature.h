#pragma once
// A hash of everything a draw list shows, so a window can skip drawing and presenting a frame
// that would look exactly like the one on screen (an idle screen then costs next to nothing).
#include <cstdint>
#include <vector>

#include "engine/core/World.h"

namespace platform {

std::uint64_t FrameSignature(const std::vector<engine::DrawItem>& items, const engine::Viewport& viewport);

}  // namespace platform
