#pragma once
// A hash of everything that decides how one draw item looks on screen: two frames in which an
// item has the same look (and the same pictures) show it with the same pixels.
#include <cstdint>

#include "engine/core/World.h"

namespace platform {

std::uint64_t ItemLook(const engine::DrawItem& item);

// Folds a value into a look hash.
std::uint64_t MixLook(std::uint64_t look, std::uint64_t value);

}  // namespace platform
