#include "platform/sdl/OffscreenRenderer.h"

#include <SDL.h>

#include "engine/services/Log.h"

namespace platform {

OffscreenRenderer::OffscreenRenderer(engine::Logger& log, WorldRendererOptions options)
    : log_(log), options_(options) {}

OffscreenRenderer::~OffscreenRenderer() {
    Release();
}

// Copes with a half-built set and can run twice, because each pointer is tested and then nulled;
// Resize relies on this after a failed set-up.
void OffscreenRenderer::Release() {
    worldRenderer_.reset();  // its textures belong to the renderer
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    renderer_ = nullptr;
    surface_ = nullptr;
}

bool OffscreenRenderer::Resize(int width, int height) {
    if (surface_ && surface_->w == width && surface_->h == height) return true;
    // A new size means a new surface and renderer; the caches go with the old renderer.
    Release();
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888);
    if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) {
        log_.Warning("Could not make an offscreen renderer of " + std::to_string(width) + "x" + std::to_string(height) +
                     ": " + SDL_GetError());
        Release();
        return false;
    }
    worldRenderer_ = std::make_unique<WorldRenderer>(renderer_, log_, options_);
    return true;
}

std::optional<engine::ImageRGB24> OffscreenRenderer::Render(const engine::World& world) {
    return Render(world, static_cast<int>(world.viewport.width), static_cast<int>(world.viewport.height));
}

std::optional<engine::ImageRGB24> OffscreenRenderer::Render(const engine::World& world, int width, int height) {
    if (width <= 0 || height <= 0 || width > 16384 || height > 16384) {
        log_.Warning("Refusing an offscreen picture of " + std::to_string(width) + "x" + std::to_string(height));
        return std::nullopt;
    }
    if (!Resize(width, height)) return std::nullopt;
    // Works on a copy, so the caller's world keeps its size while the other viewport fields carry
    // over.
    engine::Viewport viewport = world.viewport;
    viewport.width = static_cast<float>(width);
    viewport.height = static_cast<float>(height);
    worldRenderer_->Draw(world, viewport);

    engine::ImageRGB24 image;
    image.width = width;
    image.height = height;
    image.pixels.resize(static_cast<std::size_t>(width) * height * 3);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGB24, image.pixels.data(), width * 3) != 0) {
        log_.Warning(std::string("Could not read the offscreen picture: ") + SDL_GetError());
        return std::nullopt;
    }
    return image;
}

}  // namespace platform
