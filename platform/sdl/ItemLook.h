#pragma once
// A hash of what a draw item shows, apart from where and how strongly: its picture, text and
// style. Together with the SDL commands planned for it (which say where, how large, how tinted)
// it decides the item's pixels, so an item whose hash and commands repeat shows the same pixels.
#include <cstddef>
#include <cstdint>

#include "engine/core/World.h"

namespace platform {

std::uint64_t ItemLook(const engine::DrawItem& item);

// Folds a value, or a run of plain bytes, into a look hash.
std::uint64_t MixLook(std::uint64_t look, std::uint64_t value);
std::uint64_t MixLookBytes(std::uint64_t look, const void* bytes, std::size_t size);

}  // namespace platform
