#pragma once
// Draws a World into an RGB24 image without a window, with SDL's software renderer on a
// surface: no display and no SDL video start-up needed (headless screenshots, tests).
#include <memory>
#include <optional>

#include "engine/core/World.h"
#include "engine/services/Platform.h"
#include "platform/sdl/WorldRenderer.h"

struct SDL_Surface;
struct SDL_Renderer;

namespace engine {
class Logger;
}

namespace platform {

class OffscreenRenderer {
public:
    // Pictures are rasterised at their exact size in every frame unless the options say otherwise.
    explicit OffscreenRenderer(engine::Logger& log, WorldRendererOptions options = ExactOptions());
    ~OffscreenRenderer();
    OffscreenRenderer(const OffscreenRenderer&) = delete;
    OffscreenRenderer& operator=(const OffscreenRenderer&) = delete;

    // The world as a width x height screen would show it; none (and a warning) on failure.
    std::optional<engine::ImageRGB24> Render(const engine::World& world, int width, int height);
    // At the world's viewport size.
    std::optional<engine::ImageRGB24> Render(const engine::World& world);

    static WorldRendererOptions ExactOptions() {
        WorldRendererOptions options;
        options.exactRasters = true;
        return options;
    }

private:
    bool Resize(int width, int height);
    void Release();

    engine::Logger& log_;
    WorldRendererOptions options_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<WorldRenderer> worldRenderer_;
};

}  // namespace platform
