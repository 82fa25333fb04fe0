#pragma once
// No renderer: there is nothing to capture unless a test hands in an image to return. Its
// "PNG" is a marker and the raw pixels, enough for a file to tell which image it holds. A test
// may look at the scene at the moment of each capture through onCapture.
#include <functional>
#include <optional>

#include "engine/services/Platform.h"

namespace platform {

class NullScreenCapture final : public engine::ScreenCapture {
public:
    std::optional<engine::ImageRGB24> Capture() override {
        ++captures;
        if (onCapture) onCapture();
        return image;
    }
    std::vector<std::uint8_t> EncodePng(const engine::ImageRGB24& source) override {
        if (source.pixels.empty()) return {};
        std::vector<std::uint8_t> bytes = {'P', 'N', 'G'};
        bytes.insert(bytes.end(), source.pixels.begin(), source.pixels.end());
        return bytes;
    }

    std::optional<engine::ImageRGB24> image;  // what Capture returns; none by default
    std::function<void()> onCapture;
    int captures = 0;
};

}  // namespace platform
