#pragma once
// Draws a World's shown widgets through an SDL renderer, in draw order: textures as quads of the
// widget's size under its node's full transform (a 180 degree turn about y mirrors), tinted by
// colour and opacity and cut by fill amounts; labels through SDL2_ttf at their on-screen pixel
// size; particles as small turned quads. Shared by the window and the offscreen renderer.
#include <cstddef>
#include <filesystem>
#include <string_view>
#include <vector>

#include "engine/core/World.h"
#include "platform/sdl/TextCache.h"
#include "platform/sdl/TextureCache.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;
struct SDL_Color;

namespace engine {
class Logger;
class LabelWidget;
class ParticleEmitter;
class TextureWidget;
}  // namespace engine

namespace platform {

struct WorldRendererOptions {
    engine::Color clearColor = {1.0f, 0.894f, 0.933f, 1.0f};  // the backdrop's wall pink
    std::size_t textureBudgetBytes = std::size_t{48} << 20;
    // Milliseconds a frame may spend re-rasterising pictures whose size changed (<= 0: no
    // limit, for screenshots that must be exact). Pictures shown for the first time always are.
    double rasterBudgetMs = 6.0;
    // Where large rasters are kept between runs (see RasterDiskCache); empty: nowhere.
    std::filesystem::path rasterCacheDir;
};

class WorldRenderer {
public:
    // The renderer is borrowed and must outlive this object.
    WorldRenderer(SDL_Renderer* renderer, engine::Logger& log, WorldRendererOptions options = {});
    ~WorldRenderer();
    WorldRenderer(const WorldRenderer&) = delete;
    WorldRenderer& operator=(const WorldRenderer&) = delete;

    // Clears the target and draws the items, mapped to pixels by `viewport` (the render
    // target's size in pixels).
    void Draw(const std::vector<engine::DrawItem>& items, const engine::Viewport& viewport);
    void Draw(const engine::World& world, const engine::Viewport& viewport);
    // Screen-space text with its top-left corner at (x, y) pixels, for overlays.
    void DrawScreenText(std::string_view text, float x, float y, int pixelSize, engine::Color color,
                        engine::Color outline = {0, 0, 0, 0});

    // Whether the last Draw stood in a picture of the wrong size (the raster budget ran out).
    bool needsRedraw() const { return textures_.substituted(); }
    // Forgets every SDL texture, e.g. after the renderer lost its targets.
    void DropTextures();

    SDL_Renderer* renderer() const { return renderer_; }
    TextureCacheStats textureStats() const { return textures_.stats(); }
    // Milliseconds the last Draw spent making rasters ready, and in all.
    double lastPrepareMs() const { return lastPrepareMs_; }
    double lastDrawMs() const { return lastDrawMs_; }
    const WorldRendererOptions& options() const { return options_; }

private:
    // Screen position of a node's local design-pixel point: origin + x * axisX + y * axisY.
    struct Mapping {
        engine::Vec2 origin, axisX, axisY;
        engine::Vec2 At(float x, float y) const {
            return {origin.x + axisX.x * x + axisY.x * y, origin.y + axisX.y * x + axisY.y * y};
        }
    };
    static Mapping MappingOf(const engine::DrawItem& item, const engine::Viewport& viewport);

    void DrawTexture(const engine::TextureWidget& widget, const engine::DrawItem& item, const Mapping& m);
    void DrawLabel(const engine::LabelWidget& label, const engine::DrawItem& item, const Mapping& m);
    void DrawParticles(const engine::ParticleEmitter& emitter, const engine::DrawItem& item);
    bool OnScreen(const Mapping& m, float halfWidth, float halfHeight) const;
    // Whether the item is an opaque upright picture over the whole viewport.
    bool CoversViewport(const engine::DrawItem& item, const Mapping& m);
    // Whether the mapping neither turns nor mirrors: then a picture is a plain rectangle copy.
    static bool Upright(const Mapping& m);
    // Copies the [s0, s1] x [t0, t1] part of a raster over the same part of the design-pixel box
    // whose top-left corner is (left, top), snapped to whole pixels.
    void DrawUpright(const RasterTexture& raster, const Mapping& m, float left, float top, float width, float height,
                     float s0, float t0, float s1, float t1, SDL_Color tint);
    // Draws a triangle list; on the software renderer large triangles are cut smaller first.
    void DrawTriangles(SDL_Texture* texture, std::vector<SDL_Vertex>& triangles);
    // What a texture widget needs rasterised, or a null texture when it draws nothing.
    RasterRequest RequestFor(const engine::TextureWidget& widget, const engine::DrawItem& item, const Mapping& m) const;
    RasterRequest RequestFor(const engine::ParticleEmitter& emitter) const;

    SDL_Renderer* renderer_;
    engine::Logger& log_;
    WorldRendererOptions options_;
    TextureCache textures_;
    TextCache texts_;
    engine::Viewport viewport_;
    std::vector<Mapping> mappings_;
    std::vector<RasterRequest> requests_;
    std::vector<engine::Vec2> fillScratch_;
    std::vector<SDL_Vertex> vertexScratch_;
    std::vector<SDL_Vertex> splitScratch_;
    bool software_ = false;
    double lastPrepareMs_ = 0;
    double lastDrawMs_ = 0;
};

}  // namespace platform
