#pragma once
// PNG encoding and decoding of RGB24 images through SDL2_image, in memory.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/services/Platform.h"

namespace platform {

// PNG bytes (colour type RGB, no alpha); empty when the image is malformed or encoding failed.
std::vector<std::uint8_t> EncodePng(const engine::ImageRGB24& image);
// The picture in the bytes as RGB24 (alpha dropped); none when they are not a decodable image.
std::optional<engine::ImageRGB24> DecodePng(const std::vector<std::uint8_t>& bytes);

}  // namespace platform
