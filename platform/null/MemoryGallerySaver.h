#pragma once
// Records gallery saves; the path returned is made up ("gallery/<album>/<fileName>") and nothing
// is written.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/services/Platform.h"

namespace platform {

struct GallerySave {
    std::vector<std::uint8_t> png;
    std::string album;
    std::string fileName;
};

class MemoryGallerySaver final : public engine::GallerySaver {
public:
    std::optional<std::filesystem::path> Save(const std::vector<std::uint8_t>& png, std::string_view album,
                                              std::string_view fileName) override {
        saves.push_back({png, std::string(album), std::string(fileName)});
        if (failSaves) return std::nullopt;
        return std::filesystem::path("gallery") / album / fileName;
    }

    std::vector<GallerySave> saves;  // every call, failed ones included
    bool failSaves = false;
};

}  // namespace platform
