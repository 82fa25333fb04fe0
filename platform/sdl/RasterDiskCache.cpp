#include "platform/sdl/RasterDiskCache.h"

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <system_error>
#include <thread>
#include <vector>

#include "engine/services/Log.h"
#include "platform/desktop/XdgPaths.h"
#include "platform/sdl/SvgRaster.h"

namespace platform {
namespace {

constexpr char kMagic[4] = {'V', 'R', 'S', 'T'};
constexpr std::uint32_t kFormatVersion = 2;
constexpr std::size_t kHeaderBytes = 20;  // magic, version, width, height, flags
constexpr std::uint32_t kOpaque = 1;      // pixels are XRGB, else ARGB
constexpr int kMaxEdge = 16384;
// A raster is written this much at a time, with this pause between (see Write).
constexpr std::size_t kWriteChunkBytes = std::size_t{1} << 20;
constexpr std::chrono::milliseconds kWritePause{3};

// Lowest byte first whatever the machine: 258 is stored as 2, 1, 0, 0.
void PutU32(unsigned char* at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) at[i] = static_cast<unsigned char>(v >> (8 * i));
}

std::uint32_t GetU32(const unsigned char* at) {
    std::uint32_t v = 0;
    // Widened before the shift, since a byte of 128 or more moved up by 24 bits would not fit a
    // signed int.
    for (int i = 0; i < 4; ++i) v |= std::uint32_t(at[i]) << (8 * i);
    return v;
}

}  // namespace

RasterDiskCache::RasterDiskCache(std::filesystem::path folder, engine::Logger& log, std::uintmax_t budgetBytes,
                                 std::vector<std::filesystem::path> primed)
    : folder_(std::move(folder)), primed_(std::move(primed)), log_(log), budgetBytes_(budgetBytes), worker_([this] {
          Work();
      }) {}

RasterDiskCache::~RasterDiskCache() {
    {
        // Set under the mutex so that the worker cannot check its condition, miss the change and
        // then sleep through the wake-up.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    worker_.join();
}

std::filesystem::path RasterDiskCache::DefaultFolder() {
    const char* xdg = std::getenv("XDG_CACHE_HOME");
    std::filesystem::path base = xdg && *xdg && std::filesystem::path(xdg).is_absolute()
                                     ? std::filesystem::path(xdg)
                                     : XdgPaths::HomeDir() / ".cache";
    return base / "velmira" / "rasters";
}

// The result names files on disk, so a different hash function would leave the rasters already
// stored unfound.
std::uint64_t RasterDiskCache::Hash(std::string_view bytes) {
    std::uint64_t hash = 14695981039346656037ull;
    for (unsigned char b : bytes) hash = (hash ^ b) * 1099511628211ull;
    return hash;
}

std::filesystem::path RasterDiskCache::FileFor(std::uint64_t sourceHash, int width, int height) const {
    const SDL_version* image = IMG_Linked_Version();
    char name[96];
    std::snprintf(name, sizeof name, "%016llx-%dx%d-img%d.%d.%d.raster", static_cast<unsigned long long>(sourceHash),
                  width, height, image->major, image->minor, image->patch);
    return folder_ / name;
}

std::optional<RasterDiskCache::Found> RasterDiskCache::Find(std::uint64_t sourceHash, int width, int height) const {
    const std::filesystem::path name = FileFor(sourceHash, width, height).filename();
    if (auto found = Check(folder_ / name, width, height)) {
        // Lets Read refresh the file's time; primed files keep theirs.
        found->own = true;
        return found;
    }
    for (const std::filesystem::path& primed : primed_)
        if (auto found = Check(primed / name, width, height)) return found;
    return std::nullopt;
}

void RasterDiskCache::Index(const std::filesystem::path& file) const {
    const std::string name = file.filename().string();
    unsigned long long hash = 0;
    int width = 0, height = 0, major = 0, minor = 0, patch = 0;
    if (std::sscanf(name.c_str(), "%16llx-%dx%d-img%d.%d.%d.raster", &hash, &width, &height, &major, &minor, &patch) !=
        6)
        return;
    const SDL_version* image = IMG_Linked_Version();
    if (major != image->major || minor != image->minor || patch != image->patch) return;
    auto& list = sizes_[hash];
    if (std::find(list.begin(), list.end(), std::pair{width, height}) == list.end()) list.emplace_back(width, height);
}

std::vector<std::pair<int, int>> RasterDiskCache::SizesOf(std::uint64_t sourceHash) const {
    std::lock_guard lock(indexMutex_);
    if (!indexed_) {
        indexed_ = true;
        std::error_code error;
        for (const auto& folder : primed_)
            for (const auto& entry : std::filesystem::directory_iterator(folder, error)) Index(entry.path());
        for (const auto& entry : std::filesystem::directory_iterator(folder_, error)) Index(entry.path());
    }
    const auto it = sizes_.find(sourceHash);
    return it != sizes_.end() ? it->second : std::vector<std::pair<int, int>>{};
}

std::optional<RasterDiskCache::Found> RasterDiskCache::Check(const std::filesystem::path& file, int wantWidth,
                                                             int wantHeight) const {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    unsigned char header[kHeaderBytes];
    if (!in.read(reinterpret_cast<char*>(header), kHeaderBytes)) return std::nullopt;
    const std::uint32_t width = GetU32(header + 8), height = GetU32(header + 12), flags = GetU32(header + 16);
    // The limits are tested on the unsigned values before they are cast to int, and unknown flag
    // bits are refused.
    if (std::memcmp(header, kMagic, 4) != 0 || GetU32(header + 4) != kFormatVersion || width == 0 || height == 0 ||
        width > kMaxEdge || height > kMaxEdge || int(width) != wantWidth || int(height) != wantHeight ||
        (flags & ~kOpaque) != 0)
        return std::nullopt;
    return Found{file, wantWidth, wantHeight, (flags & kOpaque) != 0, false};
}

bool RasterDiskCache::Read(const Found& found, void* pixels, int pitch) const {
    std::ifstream in(found.file, std::ios::binary);
    in.seekg(std::streamoff(kHeaderBytes));
    const std::streamsize row = std::streamsize(found.width) * 4;
    bool whole = bool(in);
    // At width 100 a row is 400 bytes: a pitch of 400 takes a single read, while 512 goes row by
    // row and leaves the 112 bytes between rows alone. On failure the buffer may already be partly
    // filled.
    if (whole && pitch == row) {
        whole = bool(in.read(static_cast<char*>(pixels), row * found.height));
    } else {
        for (int y = 0; whole && y < found.height; ++y)
            whole = bool(in.read(static_cast<char*>(pixels) + std::ptrdiff_t(y) * pitch, row));
    }
    // A file cut short by a crash, or with bytes after the pixels, is not ours to trust.
    if (!whole || in.peek() != std::char_traits<char>::eof()) return false;
    // Trimming drops the least recently written files; a read counts as a write for that.
    std::error_code error;
    if (found.own) std::filesystem::last_write_time(found.file, std::filesystem::file_time_type::clock::now(), error);
    return true;
}

SDL_Surface* RasterDiskCache::Load(std::uint64_t sourceHash, int width, int height, bool& opaque) const {
    const std::optional<Found> found = Find(sourceHash, width, height);
    if (!found) return nullptr;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, RasterTextureFormat(found->opaque));
    if (surface && Read(*found, surface->pixels, surface->pitch)) {
        opaque = found->opaque;
        return surface;
    }
    if (surface) SDL_FreeSurface(surface);
    return nullptr;
}

void RasterDiskCache::Store(std::uint64_t sourceHash, SDL_Surface* surface, std::optional<bool> opaque) {
    if (!surface) return;
    {
        std::lock_guard lock(mutex_);
        queue_.push_back({FileFor(sourceHash, surface->w, surface->h), surface, opaque});
    }
    wake_.notify_one();
}

void RasterDiskCache::Flush() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return queue_.empty() && !busy_; });
}

void RasterDiskCache::Work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (queue_.empty()) return;  // stopping, and nothing left to write
        Pending pending = queue_.front();
        queue_.pop_front();
        busy_ = true;
        // Writing happens unlocked so that Store does not wait for the disk, and because Write
        // takes the mutex itself when it has to warn.
        lock.unlock();
        Write(pending);
        SDL_FreeSurface(pending.surface);
        lock.lock();
        // Trimming waits for the queue to run dry, so a burst of writes need not scan the folder
        // after every file. busy_ stays set meanwhile, so Flush waits for the trim too.
        if (queue_.empty()) {
            lock.unlock();
            Trim();
            lock.lock();
        }
        busy_ = false;
        // More work may have been queued during the trim, so the queue is checked again.
        if (queue_.empty()) idle_.notify_all();
    }
}

void RasterDiskCache::Write(const Pending& pending) {
    Write(pending.file, pending.surface, pending.opaque);
}

// Can run beside the worker: the temp names differ, and for the same raster the later rename wins.
void RasterDiskCache::Save(std::uint64_t sourceHash, SDL_Surface* surface, bool opaque) {
    if (!surface) return;
    Write(FileFor(sourceHash, surface->w, surface->h), surface, opaque);
    Trim();
}

void RasterDiskCache::Write(const std::filesystem::path& file, SDL_Surface* surface, std::optional<bool> knownOpaque) {
    const bool opaque = knownOpaque ? *knownOpaque : IsOpaque(surface);
    // ARGB bytes of an opaque picture are XRGB bytes as they stand: only other formats convert.
    const Uint32 own = surface->format->format;
    const bool raw = own == SDL_PIXELFORMAT_ARGB8888 || (own == SDL_PIXELFORMAT_RGB888 && opaque);
    SDL_Surface* stored = raw ? surface : SDL_ConvertSurfaceFormat(surface, RasterTextureFormat(opaque), 0);
    if (!stored) return;
    std::error_code error;
    std::filesystem::create_directories(folder_, error);
    // A temp name of this writer, renamed into place: a reader never sees half a file.
    static std::atomic<unsigned> writes{0};
    std::filesystem::path temp = file;
    temp += ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(writes.fetch_add(1));
    bool ok = false;
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        unsigned char header[kHeaderBytes];
        std::memcpy(header, kMagic, 4);
        PutU32(header + 4, kFormatVersion);
        PutU32(header + 8, std::uint32_t(stored->w));
        PutU32(header + 12, std::uint32_t(stored->h));
        PutU32(header + 16, opaque ? kOpaque : 0);
        out.write(reinterpret_cast<const char*>(header), kHeaderBytes);
        // Rows without padding go out a chunk a call: a row a call costs a system call each. The
        // kernel's taking in of a large raster costs the process about 2 ms a megabyte, so a
        // pause between chunks spreads it over frames instead of stalling the one it lands in.
        const std::size_t row = std::size_t(stored->w) * 4;
        const int rowsPerChunk = std::max(1, int(kWriteChunkBytes / row));
        const auto* pixels = static_cast<const char*>(stored->pixels);
        for (int y = 0; y < stored->h && out; y += rowsPerChunk) {
            if (y > 0) std::this_thread::sleep_for(kWritePause);
            const int rows = std::min(rowsPerChunk, stored->h - y);
            if (std::size_t(stored->pitch) == row)
                out.write(pixels + std::size_t(y) * row, std::streamsize(row * rows));
            else
                for (int r = y; r < y + rows; ++r)
                    out.write(pixels + std::size_t(r) * stored->pitch, std::streamsize(row));
        }
        ok = bool(out.flush());
    }
    if (stored != surface) SDL_FreeSurface(stored);
    if (ok) std::filesystem::rename(temp, file, error);
    if (ok && !error) {
        std::lock_guard lock(indexMutex_);
        if (indexed_) Index(file);
    }
    if (!ok || error) {
        std::filesystem::remove(temp, error);
        std::lock_guard lock(mutex_);
        if (!warned_)
            log_.Warning("Could not keep rasterised pictures in " + folder_.string() + "; start-up stays slower");
        warned_ = true;
    }
}

void RasterDiskCache::Trim() {
    struct Item {
        std::filesystem::path file;
        std::filesystem::file_time_type time;
        std::uintmax_t size;
    };
    std::vector<Item> items;
    std::uintmax_t total = 0;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder_, error)) {
        if (!entry.is_regular_file(error) || entry.path().extension() != ".raster") continue;
        const auto size = entry.file_size(error);
        items.push_back({entry.path(), entry.last_write_time(error), size});
        total += size;
    }
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.time < b.time; });
    // Oldest first: with a budget of 100 and files of 40, 50 and 30, removing the 40 leaves 80 and
    // the loop stops.
    for (const Item& item : items) {
        if (total <= budgetBytes_) break;
        if (std::filesystem::remove(item.file, error)) total -= item.size;
    }
}

}  // namespace platform
