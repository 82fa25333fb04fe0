/*
 * Captures through the front end when there is one, otherwise by rendering the attached world
 * offscreen, and returns nothing when neither is possible.
 */
#include "platform/sdl/SdlScreenCapture.h"

#include "platform/sdl/OffscreenRenderer.h"
#include "platform/sdl/Png.h"
#include "platform/sdl/SdlFrontEnd.h"

namespace platform {

SdlScreenCapture::SdlScreenCapture(SdlFrontEnd& frontEnd) : frontEnd_(&frontEnd) {}

SdlScreenCapture::SdlScreenCapture(OffscreenRenderer& offscreen) : offscreen_(&offscreen) {}

SdlScreenCapture::SdlScreenCapture() : ownsOffscreen_(true) {}

// Defined where OffscreenRenderer is complete, since the unique_ptr member has to delete it.
SdlScreenCapture::~SdlScreenCapture() = default;

std::optional<engine::ImageRGB24> SdlScreenCapture::Capture() {
    // The renderer takes its log from the world, so making it waits for one to be attached.
    if (ownsOffscreen_ && !offscreen_ && world_) {
        ownOffscreen_ = std::make_unique<OffscreenRenderer>(world_->log());
        offscreen_ = ownOffscreen_.get();
    }
    if (frontEnd_) {
        if (world_) frontEnd_->DrawNow(*world_);
        return frontEnd_->ReadPixels();
    }
    if (offscreen_ && world_) return offscreen_->Render(*world_);
    return std::nullopt;
}

std::vector<std::uint8_t> SdlScreenCapture::EncodePng(const engine::ImageRGB24& image) {
    // Unqualified, the name would find this method and recurse.
    return platform::EncodePng(image);
}

}  // namespace platform
