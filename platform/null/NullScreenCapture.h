#pragma once
// No renderer: there is nothing to capture and no encoder. A test may hand in an image to return.
#include <optional>

#include "engine/services/Platform.h"

namespace platform {

class NullScreenCapture final : public engine::ScreenCapture {
public:
    std::optional<engine::ImageRGB24> Capture() override {
        ++captures;
        return image;
    }
    std::vector<std::uint8_t> EncodePng(const engine::ImageRGB24&) override { return {}; }

    std::optional<engine::ImageRGB24> image;  // what Capture returns; none by default
    int captures = 0;
};

}  // namespace platform
