#pragma once
// Gallery pictures as files: <pictures>/<album>/<fileName>.png. An existing picture is never
// replaced; a second one with the same name gets " (2)", " (3)", … before the extension.
#include <filesystem>

#include "engine/services/Platform.h"

namespace engine {
class Logger;
}

namespace platform {

class DesktopGallerySaver final : public engine::GallerySaver {
public:
    DesktopGallerySaver(std::filesystem::path picturesDir, engine::Logger* log)
        : picturesDir_(std::move(picturesDir)), log_(log) {}

    // Album and file name must each be one plain path segment (no '/'); ".png" is added unless
    // the name already ends with it. None, and an error in the log, on failure.
    std::optional<std::filesystem::path> Save(const std::vector<std::uint8_t>& png, std::string_view album,
                                              std::string_view fileName) override;

private:
    std::filesystem::path picturesDir_;
    engine::Logger* log_;
};

}  // namespace platform
