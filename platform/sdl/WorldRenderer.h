#pragma once
// Draws a World's shown widgets through an SDL renderer, in draw order: textures as quads of the
// widget's size under its node's full transform (a 180 degree turn about y mirrors), tinted by
// colour and opacity and cut by fill amounts and clip areas; labels through SDL2_ttf at their on-screen pixel
// size; particles as small turned quads (on the software renderer, copies turned ahead). Shared by the window and the
// offscreen renderer.
//
// A frame is first planned as a list of SDL commands, each with the pixels it may touch; a
// DamageTracker compares it with the frame before. On a target that keeps its pixels between
// frames only the parts that changed are repainted, each under a clip box; on any other target
// a changed frame is repainted whole. A frame in which nothing changed paints nothing. What an
// opaque copy covers is not painted under it (a whole repaint box, or a band of a copy), and a
// picture opaque in its middle (RasterTexture::opaqueBox) is copied there without blending.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "platform/sdl/DamageTracker.h"
#include "platform/sdl/TextCache.h"
#include "platform/sdl/TextureCache.h"
#include "platform/sdl/TurnedCopies.h"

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
    // At least; a window larger than 1920 x 1080 keeps as many screenfuls of rasters as this
    // keeps there, and its disk cache as many.
    std::size_t textureBudgetBytes = std::size_t{32} << 20;
    std::uintmax_t diskBudgetBytes = std::uintmax_t{64} << 20;
    std::size_t textBudgetBytes = std::size_t{4} << 20;
    std::size_t turnedBudgetBytes = std::size_t{4} << 20;  // particles turned ahead (TurnedCopies)
    // Every picture drawn from a raster of its size in every frame, made at once when new
    // (screenshots that must be exact); else a changing size is drawn from a stand-in until it
    // settles (see TextureCache).
    bool exactRasters = false;
    // Where large rasters are kept between runs (see RasterDiskCache); empty: nowhere.
    std::filesystem::path rasterCacheDir;
    // Rasters made at build time, read when the cache has none (only with a rasterCacheDir).
    std::vector<std::filesystem::path> primedRasterDirs;
    // The target still holds the last frame when the next one is drawn (SDL's software
    // renderer on a window or surface), so only what changed needs repainting.
    bool keepsPixels = false;
};

// Text drawn over the frame in screen pixels, top-left corner at (x, y): the frame-time overlay.
struct ScreenText {
    std::string text;
    float x = 0, y = 0;
    int pixelSize = 16;
    engine::Color color{1, 1, 1, 1};
    engine::Color outline{0, 0, 0, 0};
};

class WorldRenderer {
public:
    // The renderer is borrowed and must outlive this object.
    WorldRenderer(SDL_Renderer* renderer, engine::Logger& log, WorldRendererOptions options = {});
    ~WorldRenderer();
    WorldRenderer(const WorldRenderer&) = delete;
    WorldRenderer& operator=(const WorldRenderer&) = delete;

    // Brings the target up to date with the items, mapped to pixels by `viewport` (the render
    // target's size in pixels), and the overlay text. False when nothing needed painting: the
    // target already shows this frame (as long as it keeps its pixels).
    bool Draw(const std::vector<engine::DrawItem>& items, const engine::Viewport& viewport);
    bool Draw(const engine::World& world, const engine::Viewport& viewport);
    // Has the pictures the world may show soon made in the background at their sizes: those of
    // hidden texture widgets but the large ones, and every widget's upcoming ones.
    void PrefetchFrom(const engine::World& world, const engine::Viewport& viewport);
    // Shown over every frame from the next Draw on; empty text: none.
    void SetOverlay(ScreenText overlay) { overlay_ = std::move(overlay); }
    const ScreenText& overlay() const { return overlay_; }
    // The next Draw repaints everything (the target lost its pixels or they are not known).
    void Invalidate() { damage_.Invalidate(); }
    // Forgets every SDL texture, e.g. after the renderer lost its targets.
    void DropTextures();

    SDL_Renderer* renderer() const { return renderer_; }
    TextureCacheStats textureStats() const { return textures_.stats(); }
    // Blocks until background rasterising is idle or has used up this frame's share (tests).
    void WaitForBackgroundRasters() { textures_.WaitForBackground(); }
    // Milliseconds the last Draw spent making rasters ready, and in all.
    double lastPrepareMs() const { return lastPrepareMs_; }
    double lastDrawMs() const { return lastDrawMs_; }
    // Pixels the last Draw repainted (0 when it painted nothing).
    long long lastPaintedPixels() const { return lastPaintedPixels_; }
    // Pictures the last Draw planned as upright copies of a raster of another size.
    int lastStretchedCopies() const { return lastStretchedCopies_; }
    // Repainted pictures (a fabric) the last Draw showed in another look, theirs not made yet.
    int lastRepaintStandIns() const { return textures_.repaintStandIns(); }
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

    // One SDL call of the frame's plan: a rectangle copy, a turned copy or a range of triangles.
    struct Command {
        SDL_Texture* texture = nullptr;
        bool triangles = false;
        bool solid = false;  // a rectangle of the modulation colour, no texture
        PixelBox from, to;   // a copy, in texture and target pixels
        // A turned copy: `to` is turned clockwise by `turnDeg` about `pivot` (pixels from its
        // top-left corner), after a mirror of the picture left to right.
        bool turned = false;
        bool mirrored = false;
        bool nearest = false;  // stretched by the nearest pixel rather than smoothly
        double turnDeg = 0;
        int pivotX = 0, pivotY = 0;
        std::size_t first = 0, count = 0;  // triangles: vertices_[first, first + count)
        bool blend = true;
        std::uint8_t mod[4] = {255, 255, 255, 255};  // colour and alpha modulation
        PixelBox bounds;                             // every target pixel it may touch
        bool clipped = false;                        // drawn only inside `clip` (its item's clip area)
        PixelBox clip;
    };

    // Appends the commands of one item to the plan and describes it for the damage tracker.
    DrawnThing PlanItem(const engine::DrawItem& item, const Mapping& m);
    // Cuts the commands from `first` on, and the thing they draw, to a clip area of the world;
    // returns the area in pixels.
    PixelBox ClipCommands(const engine::Rect& clip, std::size_t first, DrawnThing& thing);
    static void ClipThing(const PixelBox& box, DrawnThing& thing);
    void PlanTexture(const engine::TextureWidget& widget, const engine::DrawItem& item, const Mapping& m,
                     DrawnThing& thing);
    // A texture widget's picture (a solid colour when `raster` is null), cut by its fill.
    void PlanFilled(const engine::TextureWidget& widget, const engine::DrawItem& item, const Mapping& m,
                    const RasterTexture* raster, DrawnThing& thing);
    void PlanLabel(const engine::LabelWidget& label, const engine::DrawItem& item, const Mapping& m, DrawnThing& thing);
    // On the software renderer each particle is a thing of its own, in particleThings_.
    void PlanParticles(const engine::ParticleEmitter& emitter, const engine::DrawItem& item, DrawnThing& thing);
    DrawnThing PlanOverlay();
    // Plans the [s0, s1] x [t0, t1] part of a raster (none: a solid colour) over the same part
    // of the design-pixel box whose top-left corner is (left, top), snapped to whole pixels.
    void PlanUpright(const RasterTexture* raster, const Mapping& m, float left, float top, float width, float height,
                     float s0, float t0, float s1, float t1, SDL_Color tint, DrawnThing& thing);
    // A picture slightly turned, planned as upright strips of its exact raster shifted along the
    // turn (rows [t0, t1) and columns [s0, s1) of it, as fractions). False when the turn is not a
    // small plain one or the raster is not of the picture's size: triangles then.
    bool PlanSheared(const RasterTexture& raster, const Mapping& m, float width, float height, float s0, float t0,
                     float s1, float t1, SDL_Color tint, DrawnThing& thing);
    // A picture turned (and maybe mirrored) but not skewed, on the software renderer: one turned
    // copy, which samples the nearest pixel as its triangles would, at a quarter of their cost.
    // False when the mapping skews: triangles then.
    bool PlanTurned(const RasterTexture& raster, const Mapping& m, float width, float height, float s0, float t0,
                    float s1, float t1, SDL_Color tint, DrawnThing& thing);
    // One turned copy of a whole raster, `width` x `height` pixels centred on `centre`.
    void AddTurnedCopy(const RasterTexture& raster, engine::Vec2 centre, float width, float height, double turnDeg,
                       bool mirrored, PixelBox from, float left, float top, SDL_Color tint, DrawnThing& thing);
    // Plans the triangles in vertexScratch_; on the software renderer large ones are cut first.
    void PlanTriangles(const RasterTexture& raster, DrawnThing& thing);
    void Add(Command command, const RasterTexture& raster, DrawnThing& thing);
    // A plain 1:1 blended copy of a raster with an opaque middle (RasterTexture::opaqueBox) as the
    // middle copied without blending, which also hides what lies under it from a repaint, and
    // the blended parts around it; any other copy as it is.
    void AddCopy(Command command, const RasterTexture& raster, DrawnThing& thing);
    // The same for a stretched copy on the software renderer, `inside` being the middle's part of
    // the copy's raster pixels: each part stretched over its share of the target box.
    void AddStretchedCopy(const Command& command, const PixelBox& inside, const RasterTexture& raster,
                          DrawnThing& thing);
    void Run(const Command& command);
    // Paints every command touching `box` (all of them when it is null), under it as a clip,
    // from the topmost one that covers it with opaque pixels; under the topmost opaque copy over
    // much of it (PartCover), only around that copy.
    void Paint(const PixelBox* box, bool clear);
    // Paints the commands [from, end) touching `area` (under it as a clip when `clipped`), from
    // the topmost one of them that covers it with opaque pixels.
    void PaintPart(const PixelBox& area, bool clipped, bool clear, std::size_t from, std::size_t end);
    // The index of the topmost command before `end` that covers the box with opaque pixels;
    // `end` when none does.
    std::size_t TopmostCover(const PixelBox& box, std::size_t end) const;
    // The topmost opaque command from `above` on that covers at least kCoverShare of the box, and
    // the part of the box it covers; commands_.size() when none does.
    std::size_t PartCover(const PixelBox& box, std::size_t above, PixelBox& covered) const;
    // The pixels a command replaces whole (an opaque copy or fill); empty for any other.
    static PixelBox CoverOf(const Command& command);
    // `area` less the bands of it (across or down it whole) that opaque commands after `command` cover.
    PixelBox Uncovered(PixelBox area, std::size_t command) const;

    bool OnScreen(const Mapping& m, float halfWidth, float halfHeight) const;
    // Whether the item is an opaque upright picture over the whole viewport.
    bool CoversViewport(const engine::DrawItem& item, const Mapping& m);
    // Whether the mapping neither turns nor mirrors: then a picture is a plain rectangle copy.
    static bool Upright(const Mapping& m);
    // What a texture widget needs rasterised, or a null texture when it draws nothing.
    RasterRequest RequestFor(const engine::TextureWidget& widget, const engine::DrawItem& item, const Mapping& m) const;
    RasterRequest RequestFor(const engine::ParticleEmitter& emitter) const;

    SDL_Renderer* renderer_;
    engine::Logger& log_;
    WorldRendererOptions options_;
    TextureCache textures_;
    TextCache texts_;
    TurnedCopies turned_;
    engine::Viewport viewport_;
    engine::Viewport budgetedFor_{0, 0};
    std::vector<Mapping> mappings_;
    std::vector<RasterRequest> requests_;
    std::vector<engine::Vec2> fillScratch_;
    std::vector<SDL_Vertex> vertexScratch_;
    std::vector<SDL_Vertex> vertices_;  // of the planned triangles
    std::vector<Command> commands_;
    std::vector<std::size_t> covers_;  // the commands with a CoverOf, in order
    std::vector<DrawnThing> things_;
    std::vector<DrawnThing> particleThings_;  // of the item being planned, after its own thing
    DamageTracker damage_;
    ScreenText overlay_;
    bool software_ = false;
    double lastPrepareMs_ = 0;
    double lastDrawMs_ = 0;
    long long lastPaintedPixels_ = 0;
    int lastStretchedCopies_ = 0;
};

}  // namespace platform
