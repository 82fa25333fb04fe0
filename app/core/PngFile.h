#pragma once
// Writing a captured screen to a PNG file, for --shot and the driver's `shot`.
#include <filesystem>
#include <optional>
#include <string>

#include "engine/services/Platform.h"

namespace app {

// Encodes the image and writes it; an error text when there is no image or it cannot be written.
std::optional<std::string> WritePngFile(const std::optional<engine::ImageRGB24>& image,
                                        const std::filesystem::path& file);

}  // namespace app
