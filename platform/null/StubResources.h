#pragma once
// Resources without files: every safe path gives a texture of a fixed size (100 x 100 unless
// told otherwise) and a clip; unsafe paths and paths marked missing give none and a warning.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/services/Resources.h"

namespace engine {
class Logger;
}

namespace platform {

struct TextureSize {
    int width = 100;
    int height = 100;
};

class StubResources final : public engine::Resources {
public:
    explicit StubResources(engine::Logger* log = nullptr) : log_(log) {}

    std::shared_ptr<const engine::Texture> LoadTexture(std::string_view path) override;
    std::shared_ptr<const engine::AudioClip> LoadAudioClip(std::string_view path) override;

    TextureSize defaultSize;
    std::map<std::string, TextureSize, std::less<>> sizes;  // per-path sizes
    std::set<std::string, std::less<>> missing;             // paths that act as absent files
    std::vector<std::string> requested;                     // every path asked for, in order

private:
    bool Available(std::string_view path, const char* kind);

    engine::Logger* log_;
};

}  // namespace platform
