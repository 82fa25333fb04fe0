#pragma once
// Screen capture for the game: the frame as drawn, RGB24 at the screen's pixel size, and PNG
// encoding. The game asks at the end of a frame, before the frame loop draws it, so with a world
// attached the capture draws that world first and reads the result, showing exactly this frame.
#include <memory>

#include "engine/core/World.h"
#include "engine/services/Platform.h"

namespace platform {

class OffscreenRenderer;
class SdlFrontEnd;

class SdlScreenCapture final : public engine::ScreenCapture {
public:
    // Reads the window's back buffer (both borrowed, must outlive the capture).
    explicit SdlScreenCapture(SdlFrontEnd& frontEnd);
    // Draws the attached world offscreen at its viewport size (headless runs).
    explicit SdlScreenCapture(OffscreenRenderer& offscreen);
    // The same with a renderer of its own, made at the first capture.
    SdlScreenCapture();
    ~SdlScreenCapture() override;

    // The world to draw before reading; without one the window's back buffer is read as it is
    // and the offscreen form captures nothing.
    void Attach(const engine::World* world) { world_ = world; }

    std::optional<engine::ImageRGB24> Capture() override;
    std::vector<std::uint8_t> EncodePng(const engine::ImageRGB24& image) override;

private:
    SdlFrontEnd* frontEnd_ = nullptr;
    OffscreenRenderer* offscreen_ = nullptr;
    const engine::World* world_ = nullptr;
    std::unique_ptr<OffscreenRenderer> ownOffscreen_;
    bool ownsOffscreen_ = false;
};

}  // namespace platform
