#pragma once
// Pictures as SDL textures of one renderer. An SVG is drawn from a raster of its exact on-screen
// size (a stretched widget gets a stretched raster), so it is copied pixel for pixel: crisp, the
// cheapest copy, and exact under a clip box. A picture drawn for the first time is rasterised at
// once (all of a frame's together, on several threads). While its size changes (a scale tween,
// a resize) the closest raster it has stands in, stretched; once a size has held for
// kSettleFrames frames its exact raster is made on a background thread and takes over a few
// frames later. A picture growing into place under a one-shot scale tween is made at the size it
// comes to rest at and drawn from it on the way, so no size it passes is made. A frame that
// rasterises anyway (a screen's first) also makes the pictures it shows at rest at a size they
// have no raster of, rather than drawing them stretched, and repainting them so, until the
// background made them; a frame that only reads rasters back from disk does so for those on disk
// and for large ones (an eighth of the window), whose stretched copies cost the most.
// In exact mode (screenshots) every new size is rasterised at once instead.
// A tinted SVG picture gets rasters of its own with the colour multiplied into their pixels
// (as SDL's colour modulation would, per channel c * tint / 255), so it is drawn by a plain copy:
// a modulated blit costs the software renderer three times a plain blend.
// A repainted SVG (engine::Repaint: a fabric's colours and print) is a picture of its own, cached
// and kept on disk apart from the plain one; it is never rasterised within a frame but in exact
// mode: until the background has made it, the repaint last drawn of that picture at that size
// stands in, else the plain picture.
// PNGs are decoded once at their own size; photos (engine::Texture::photo) go to PhotoThumbnails.
// Rasters are kept in a least-recently-used cache bounded by bytes, which never drops what the
// last frame drew (a frame that needs more than the budget would otherwise read its rasters back
// every frame); a size a picture no longer uses is dropped after kStaleFrames, and with a disk
// cache to bring it back cheaply, a picture not drawn at all after kIdleFrames. A file that
// cannot be read or decoded is warned about once and then draws nothing.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/Math.h"
#include "engine/services/Resources.h"
#include "engine/ui/Repaint.h"
#include "platform/sdl/OpaqueInterior.h"
#include "platform/sdl/RasterDiskCache.h"
#include "platform/sdl/SvgRaster.h"
#include "platform/sdl/SvgViewBox.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {
class Logger;
class Node;
}  // namespace engine

namespace platform {

class PhotoThumbnails;
class RasterWorker;

// A colour multiplied into a raster, as 0xRRGGBB; white is none.
constexpr std::uint32_t kNoTint = 0xFFFFFF;

struct RasterTexture {
    SDL_Texture* texture = nullptr;  // owned by the cache
    int width = 0;
    int height = 0;
    bool opaque = false;           // every pixel fully opaque: may be copied without blending
    std::uint32_t tint = kNoTint;  // already in the pixels
    PixelBox opaqueBox = {};       // of a picture not opaque everywhere: its opaque middle (OpaqueInterior)
};

// A picture the coming frame will draw, at its on-screen size in pixels.
struct RasterRequest {
    const engine::Texture* texture = nullptr;
    float pixelWidth = 0;
    float pixelHeight = 0;
    std::uint32_t tint = kNoTint;
    const engine::Repaint* repaint = nullptr;  // none, or empty: the picture's own colours
    // The widget's node: its one-shot scale tweens, and its parents', say the size it comes to
    // rest at (see RestScale). None: it rests at the size asked for.
    const engine::Node* node = nullptr;
};

// How much larger (or smaller) than now a node is drawn once the one-shot scale tweens playing on
// it and its parents (or to play when a hidden one is shown) have ended, per axis; 1 where none.
engine::Vec2 RestScale(const engine::Node& node);

// Multiplies each colour channel of 32-bit pixels (ARGB8888 or RGB888) by the tint's, c * t / 255
// rounded down, as SDL's colour modulation does; alpha is kept.
void MultiplyTint(void* pixels, int width, int height, int pitch, std::uint32_t tint);

struct TextureCacheStats {
    std::size_t rasters = 0;
    std::size_t bytes = 0;
    std::uint64_t rasterisations = 0;  // since the cache was made, on any thread
    std::uint64_t background = 0;      // of them, made on the background thread
    std::uint64_t diskReads = 0;       // rasters read back from the disk cache instead
    std::uint64_t photos = 0;          // photo thumbnails made (PhotoThumbnails)
};

class TextureCache {
public:
    // Frames a size must hold before its exact raster is made.
    static constexpr int kSettleFrames = 3;
    // Frames after which a raster its picture no longer draws at is dropped.
    static constexpr int kStaleFrames = 120;
    static constexpr int kIdleFrames = 300;

    // With a disk folder, large rasters are kept there and read back by later runs instead of
    // being rasterised again; `primedFolders` are read too, never written (see RasterDiskCache).
    // In `exact` mode no raster ever stands in for another size.
    TextureCache(SDL_Renderer* renderer, engine::Logger& log, std::size_t budgetBytes,
                 const std::filesystem::path& diskFolder = {}, bool exact = false,
                 std::vector<std::filesystem::path> primedFolders = {});
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // Starts a frame: takes in the rasters finished in the background and lets it go on. Rasters
    // used in a frame are never evicted during it.
    void BeginFrame();

    // A raster for drawing `texture` over pixelWidth x pixelHeight screen pixels; null when the
    // file cannot be loaded. May be a stand-in of another size (see standIns), never of another
    // tint. An SVG comes with `tint` in its pixels; a PNG never does (its `tint` says so). The
    // pointer is good until the next call.
    // A picture on its way to rest under a scale tween (`node`'s) is first rasterised at its
    // resting size and drawn from it meanwhile; the sizes it passes through are never made.
    const RasterTexture* Get(const engine::Texture& texture, float pixelWidth, float pixelHeight,
                             std::uint32_t tint = kNoTint, const engine::Repaint* repaint = nullptr,
                             const engine::Node* node = nullptr);

    // Rasterises, on worker threads, every request Get would otherwise rasterise one after the
    // other (large pictures split into strips), so a first frame or a resize costs about as
    // much as the largest picture rather than all of them.
    void Prepare(const std::vector<RasterRequest>& requests);

    // Queues the exact rasters of pictures not drawn yet (hidden parts of a screen, pictures a
    // widget may be given next) on the background thread, after everything the frames draw, in place of those asked for
    // by the call before and not begun; each size of a picture once a run, so one dropped unused is not made again and
    // again.
    void Prefetch(const std::vector<RasterRequest>& requests);
    // Whether the picture has a raster of exactly this size and tint.
    bool HasExact(const engine::Texture& texture, float pixelWidth, float pixelHeight, std::uint32_t tint,
                  const engine::Repaint* repaint = nullptr);

    // Pictures this frame drew from a raster of another size.
    int standIns() const { return standIns_; }
    // Of them, repainted pictures this frame drew in another look (the plain picture, or the
    // repaint it showed before) while their own was not made yet.
    int repaintStandIns() const { return repaintStandIns_; }
    // Bytes kept in textures, and on disk, from now on, and the background's pixels a frame as
    // `screens` times a 1920 x 1080 window's: rasters grow with the window, and a picture made in
    // the background then takes as many frames in every window.
    void SetBudgets(std::size_t textureBytes, std::uintmax_t diskBytes, double screens = 1);
    // Blocks until the background thread is idle or has used up this frame's share (tests).
    void WaitForBackground();
    void Clear();
    TextureCacheStats stats() const;

private:
    // The raster size a request needs, in pixels.
    struct Want {
        int width = 0;
        int height = 0;
        std::uint32_t tint = kNoTint;
        friend bool operator==(Want, Want) = default;
    };
    struct Raster {
        RasterTexture picture;
        std::uint64_t lastUsed = 0;
    };
    // A size the picture was asked for in every frame from `since` to `last`.
    struct Asked {
        Want size;
        std::uint64_t since = 0, last = 0;
    };
    struct FileEntry {
        bool svg = false;
        std::shared_ptr<const std::string> source;  // SVG text, kept so re-rasterising needs no disk access
        std::optional<SvgViewBox> canvas;           // the root viewBox (or native size): what is drawn
        std::uint64_t hash = 0;                     // of the SVG text, the disk cache's key
        std::vector<Raster> rasters;
        std::vector<Asked> asked;
        std::optional<Want> background;           // the size being made in the background
        std::shared_ptr<const PrintLayer> print;  // a repainted picture's print
        std::string file;                         // a repainted picture's plain one, by its key
        std::string lastRepaint;                  // a plain picture's repaint drawn last, by its key
    };
    struct Job;

    Want Desired(float pixelWidth, float pixelHeight, std::uint32_t tint) const;
    // The size `want` comes to rest at, by the node's scale tweens; `want` when none plays.
    Want Resting(Want want, float pixelWidth, float pixelHeight, const engine::Node* node) const;
    static std::uint64_t MixSeen(std::uintptr_t texture, Want want);
    // Makes `entry` at `want` on the raster worker (`ahead`: a picture not drawn yet, tagged `tag`).
    void MakeInBackground(std::string key, FileEntry& entry, Want want, bool ahead, std::uint64_t tag = 0);
    Raster* Exact(FileEntry& entry, Want want);
    // The raster of the same tint nearest in size; none when the tint has none.
    Raster* Closest(FileEntry& entry, Want want);
    // Records that `want` was asked for this frame; whether it has held for kSettleFrames.
    bool Settled(FileEntry& entry, Want want);
    // A picture with no raster of this tint yet, or any new size in exact mode, cannot wait.
    bool MustRasteriseNow(FileEntry& entry, Want want);
    // What a picture's first raster is made at: the smallest size on disk at least `want` (a
    // picture growing into place is then drawn from it, shrunk, rather than rasterised at every
    // size on the way), else `want`.
    Want FirstSize(const FileEntry& entry, Want want) const;
    // Makes a texture of an untinted raster's surface with `tint` in it; the surface is kept.
    // Its opaque middle is `opaqueBox` when the thread that made the surface found it, else found here.
    void Keep(FileEntry& entry, SDL_Surface* surface, bool opaque, std::uint32_t tint,
              const PixelBox* opaqueBox = nullptr);
    void Collect();
    void DropStale();
    // Makes textures of the finished jobs; hands new large rasters to the disk cache.
    void Finish(std::vector<Job>& jobs);
    void Forget(const std::string& key, const std::string& path);
    void Store(const FileEntry& entry, SDL_Surface* surface, bool opaque);

    FileEntry* Entry(const engine::Texture& texture);
    // The picture repainted: its SVG with the colours swapped and the print's layer; the plain
    // picture's entry when the repaint is empty or the picture is not an SVG. `key` names the
    // entry returned, `plain` is the plain picture's.
    FileEntry* Entry(const engine::Texture& texture, const engine::Repaint* repaint, std::string& key,
                     FileEntry*& plain);
    // A repainted picture not made yet at this size: read back from disk if it was made ahead,
    // else queued in the background and drawn meanwhile from the repaint the picture last
    // showed at this size, else from the plain picture.
    const RasterTexture* StandIn(const engine::Texture& texture, const std::string& key, FileEntry& entry,
                                 FileEntry& plain, Want want, float pixelWidth, float pixelHeight);
    // Reads the repainted picture's raster at `want` from disk, if it is there.
    Raster* FromDisk(FileEntry& entry, const std::string& key, const std::string& path, Want want);
    void Run(std::vector<Job>& jobs);
    void ReadIntoTextures(std::vector<Job>& jobs);
    bool LoadPng(FileEntry& entry, const engine::Texture& texture);
    void Warn(const std::string& key, const std::string& message);
    void Evict();
    void Release(Raster& raster);

    SDL_Renderer* renderer_;
    engine::Logger& log_;
    std::size_t budgetBytes_;
    bool exact_;
    bool software_ = false;
    std::size_t bytes_ = 0;
    int maxTextureSize_ = 4096;
    double windowPixels_ = 1920.0 * 1080.0;  // as SetBudgets last said
    int workers_ = 1;
    std::unique_ptr<RasterDiskCache> disk_;
    std::unique_ptr<RasterWorker> background_;
    std::unique_ptr<PhotoThumbnails> photos_;
    std::unordered_map<std::string, FileEntry> files_;
    std::unordered_set<std::string> failed_;
    std::unordered_set<std::uint64_t> aheadSeen_;  // requests Prefetch has dealt with
    std::uint64_t frame_ = 0;
    std::uint64_t rasterisations_ = 0;
    std::uint64_t backgroundMade_ = 0;
    std::uint64_t diskReads_ = 0;
    int standIns_ = 0;
    int repaintStandIns_ = 0;
};

}  // namespace platform
