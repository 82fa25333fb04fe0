#pragma once
// Resources found on disk under a list of asset roots, searched in order (the source assets
// folder first, then the build's generated assets). "Dress/3" is <root>/Dress/3.svg or .png;
// "Sounds/ButtonClick" is .wav or .ogg. Results are cached by path, misses included, so a
// missing file is warned about once.
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/services/Resources.h"

namespace engine {
class Logger;
}

namespace platform {

struct ImageSize {
    int width = 0;
    int height = 0;
    friend bool operator==(ImageSize, ImageSize) = default;
};

// Size of an SVG from its root element's width and height (plain numbers or "px"), else from
// its viewBox. None when neither gives a positive size.
std::optional<ImageSize> SvgNativeSize(std::string_view svgText);
// Size from a PNG's IHDR chunk; none when the bytes do not start like a PNG.
std::optional<ImageSize> PngNativeSize(std::string_view pngBytes);

class DesktopResources final : public engine::Resources {
public:
    DesktopResources(std::vector<std::filesystem::path> roots, engine::Logger* log);

    std::shared_ptr<const engine::Texture> LoadTexture(std::string_view path) override;
    std::shared_ptr<const engine::AudioClip> LoadAudioClip(std::string_view path) override;

    const std::vector<std::filesystem::path>& roots() const { return roots_; }

private:
    // The first <root>/<path><extension> that is a regular file, trying roots then extensions.
    std::optional<std::filesystem::path> Find(std::string_view path,
                                              std::initializer_list<const char*> extensions) const;

    std::vector<std::filesystem::path> roots_;
    engine::Logger* log_;
    std::map<std::string, std::shared_ptr<const engine::Texture>, std::less<>> textures_;
    std::map<std::string, std::shared_ptr<const engine::AudioClip>, std::less<>> clips_;
};

}  // namespace platform
