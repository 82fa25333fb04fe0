#pragma once
// Rasterised SVGs kept on disk between runs. SDL_image's SVG rasteriser needs around 100 ms for
// a full-screen backdrop; reading the pixels back takes a few. Entries are keyed by a hash of the
// SVG text, the raster size and SDL_image's version, so an edited picture or a new
// library never reads a stale raster. A file that does not read back whole is ignored and
// rewritten. Writes happen on a worker thread; the folder is trimmed to a byte budget, oldest
// files first. It is a cache: losing it only costs time. Read-only "primed" folders (rasters
// made at build time for the first screens at common window sizes) are read when the folder
// has no raster, so even a first start on a fresh machine finds them.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

struct SDL_Surface;

namespace engine {
class Logger;
}

namespace platform {

class RasterDiskCache {
public:
    // `folder` is created when first written to; `primed` folders are only read.
    RasterDiskCache(std::filesystem::path folder, engine::Logger& log,
                    std::uintmax_t budgetBytes = std::uintmax_t{64} << 20,
                    std::vector<std::filesystem::path> primed = {});
    ~RasterDiskCache();  // finishes the writes still queued
    RasterDiskCache(const RasterDiskCache&) = delete;
    RasterDiskCache& operator=(const RasterDiskCache&) = delete;

    // $XDG_CACHE_HOME/velmira/rasters, or ~/.cache/velmira/rasters.
    static std::filesystem::path DefaultFolder();
    static std::uint64_t Hash(std::string_view bytes);

    // A stored raster whose header is sound, in this folder or a primed one.
    struct Found {
        std::filesystem::path file;
        int width = 0, height = 0;
        bool opaque = false;  // the pixels are XRGB, else ARGB
        bool own = false;     // in the folder, not a primed one
    };
    std::optional<Found> Find(std::uint64_t sourceHash, int width, int height) const;
    // The sizes stored for the source, in this folder or a primed one (as their names say: Find
    // tells whether one reads back).
    std::vector<std::pair<int, int>> SizesOf(std::uint64_t sourceHash) const;
    // Reads the found raster's pixels into rows `pitch` bytes apart; false when the file is cut
    // short or has bytes after the pixels. Safe from several threads.
    bool Read(const Found& found, void* pixels, int pitch) const;
    // The raster stored for the source at width x height: XRGB when every pixel is opaque (and
    // `opaque` is set), else ARGB; null when there is none or it is damaged. Safe from several
    // threads.
    SDL_Surface* Load(std::uint64_t sourceHash, int width, int height, bool& opaque) const;
    // Queues the surface for writing; takes ownership of it. ARGB8888 bytes are written as they
    // stand (as XRGB when every pixel is opaque, which `opaque` may tell to save a scan).
    void Store(std::uint64_t sourceHash, SDL_Surface* surface, std::optional<bool> opaque = std::nullopt);
    // Writes the surface now, on the calling thread (a background one); the caller keeps it.
    void Save(std::uint64_t sourceHash, SDL_Surface* surface, bool opaque);
    // Blocks until every queued write is done (tests).
    void Flush();
    // The folder's byte budget from the next write on (a larger window needs more room).
    void SetBudget(std::uintmax_t budgetBytes) { budgetBytes_ = budgetBytes; }

    const std::filesystem::path& folder() const { return folder_; }

private:
    struct Pending {
        std::filesystem::path file;
        SDL_Surface* surface;
        std::optional<bool> opaque;
    };
    std::filesystem::path FileFor(std::uint64_t sourceHash, int width, int height) const;
    std::optional<Found> Check(const std::filesystem::path& file, int width, int height) const;
    void Write(const Pending& pending);
    void Write(const std::filesystem::path& file, SDL_Surface* surface, std::optional<bool> knownOpaque);
    void Trim();
    void Work();

    std::filesystem::path folder_;
    std::vector<std::filesystem::path> primed_;
    engine::Logger& log_;
    std::atomic<std::uintmax_t> budgetBytes_;
    // Sizes by source, from the folders' names: listed at the first SizesOf, then kept up by writes.
    void Index(const std::filesystem::path& file) const;
    mutable std::mutex indexMutex_;
    mutable bool indexed_ = false;
    mutable std::unordered_map<std::uint64_t, std::vector<std::pair<int, int>>> sizes_;
    std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::deque<Pending> queue_;
    bool busy_ = false;
    bool stopping_ = false;
    bool warned_ = false;
    std::thread worker_;
};

}  // namespace platform
