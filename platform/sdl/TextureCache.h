#pragma once
// Pictures as SDL textures of one renderer. SVGs are rasterised at the size they take on screen
// (a stretched widget gets a stretched raster, so nothing is scaled when drawn) and rasterised
// again once that size is more than 10 % off in either direction; PNGs are decoded once at their
// own size. Rasters are kept in a least-recently-used cache bounded by bytes. A file that cannot be
// read or decoded is warned about once and then draws nothing.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/services/Resources.h"
#include "platform/sdl/RasterDiskCache.h"
#include "platform/sdl/SvgViewBox.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {
class Logger;
}

namespace platform {

struct RasterTexture {
    SDL_Texture* texture = nullptr;  // owned by the cache
    int width = 0;
    int height = 0;
    bool opaque = false;  // every pixel fully opaque: may be copied without blending
};

// Whether every pixel of a 32-bit surface with alpha is fully opaque.
bool IsOpaque(SDL_Surface* surface);

// A picture the coming frame will draw, at its on-screen size in pixels.
struct RasterRequest {
    const engine::Texture* texture = nullptr;
    float pixelWidth = 0;
    float pixelHeight = 0;
};

struct TextureCacheStats {
    std::size_t rasters = 0;
    std::size_t bytes = 0;
    std::uint64_t rasterisations = 0;  // since the cache was made
    std::uint64_t diskReads = 0;       // rasters read back from the disk cache instead
};

class TextureCache {
public:
    // With a disk folder, large rasters made for pictures seen the first time are kept there and
    // read back by later runs instead of being rasterised again.
    TextureCache(SDL_Renderer* renderer, engine::Logger& log, std::size_t budgetBytes,
                 const std::filesystem::path& diskFolder = {});
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // Starts a frame: rasters used in it are never evicted during it. Rasterising pictures whose
    // on-screen size changed stops after `rasterBudgetMs` (<= 0: no limit); pictures never drawn
    // before are always rasterised.
    void BeginFrame(double rasterBudgetMs);

    // A raster for drawing `texture` over pixelWidth x pixelHeight screen pixels; null when the
    // file cannot be loaded. May stand in a raster of another size when the budget ran out.
    // The pointer is good until the next call.
    const RasterTexture* Get(const engine::Texture& texture, float pixelWidth, float pixelHeight);

    // Rasterises, on worker threads, every request Get would otherwise rasterise one after the
    // other (large pictures split into strips), so a first frame or a resize costs about as
    // much as the largest picture rather than all of them.
    void Prepare(const std::vector<RasterRequest>& requests);

    // True when this frame used a stand-in: the frame should be drawn again.
    bool substituted() const { return substituted_; }
    void Clear();
    TextureCacheStats stats() const;

private:
    struct Raster {
        RasterTexture picture;
        std::uint64_t lastUsed = 0;
    };
    struct FileEntry {
        bool svg = false;
        std::string source;  // SVG text, kept so re-rasterising needs no disk access
        std::optional<SvgViewBox> canvas;  // the root viewBox (or native size): what is drawn
        std::uint64_t hash = 0;            // of the SVG text, the disk cache's key
        std::vector<Raster> rasters;
    };
    struct Job;

    // The raster size a request needs, in pixels.
    struct Want {
        int width = 0;
        int height = 0;
    };
    Want Desired(const FileEntry& entry, const engine::Texture& texture, float pixelWidth, float pixelHeight) const;
    // The raster closest to `want`, and whether it is within the reuse tolerance.
    Raster* Closest(FileEntry& entry, Want want, bool& fits);
    bool MayRasterise(const FileEntry& entry) const;
    void Keep(FileEntry& entry, SDL_Surface* surface, std::optional<bool> knownOpaque = std::nullopt);
    // Makes textures of the finished jobs; hands new large first rasters to the disk cache.
    void Finish(std::vector<Job>& jobs);
    void Forget(const engine::Texture& texture);

    FileEntry* Entry(const engine::Texture& texture);
    void Run(std::vector<Job>& jobs);
    bool LoadPng(FileEntry& entry, const engine::Texture& texture);
    void Warn(const std::string& key, const std::string& message);
    void Evict();

    SDL_Renderer* renderer_;
    engine::Logger& log_;
    std::size_t budgetBytes_;
    std::size_t bytes_ = 0;
    int maxTextureSize_ = 4096;
    int workers_ = 1;
    std::unique_ptr<RasterDiskCache> disk_;
    std::unordered_map<std::string, FileEntry> files_;
    std::unordered_set<std::string> failed_;
    std::uint64_t frame_ = 0;
    std::uint64_t rasterisations_ = 0;
    std::uint64_t diskReads_ = 0;
    double budgetMs_ = 0;
    double spentMs_ = 0;
    bool substituted_ = false;
};

}  // namespace platform
