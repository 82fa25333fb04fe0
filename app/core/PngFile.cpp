/*
 * Encodes the captured image in memory before opening the target, so a missing image or failed
 * encoding leaves an existing file untouched.
 */
#include "app/core/PngFile.h"

#include <fstream>

#include "platform/sdl/Png.h"

namespace app {

std::optional<std::string> WritePngFile(const std::optional<engine::ImageRGB24>& image,
                                        const std::filesystem::path& file) {
    if (!image) return std::string("the screen could not be read");
    auto png = platform::EncodePng(*image);
    if (png.empty()) return std::string("PNG encoding failed");
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    out.close();
    // Checked after the close, because buffered bytes may fail to reach the disk only then.
    if (!out) return "cannot write " + file.string();
    return std::nullopt;
}

}  // namespace app
