#include "platform/sdl/TextureCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <thread>

#include "engine/services/Log.h"

namespace platform {
namespace {

// Smallest raster edge: below it every frame of a pop-in tween would ask for a new size.
constexpr int kMinRasterEdge = 8;
// A raster serves on-screen sizes within this factor of its own.
constexpr double kReuseTolerance = 1.1;
// Pictures larger than this many pixels are rasterised as strips in parallel.
constexpr long kStripAbovePixels = 300'000;
constexpr long kPixelsPerStrip = 150'000;
// Rasters at least this large are quicker to read back than to rasterise again.
constexpr long kDiskAbovePixels = 1'024;

bool HasSvgExtension(const std::filesystem::path& file) {
    std::string ext = file.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext == ".svg";
}

// Opaque pictures are kept without alpha (XRGB) and the rest as ARGB: those are the orders
// SDL's software blitters copy and blend fastest into a window surface, which is XRGB; the
// ABGR that SDL_image hands out would take the slow per-pixel paths.
SDL_Texture* MakeTexture(SDL_Renderer* renderer, SDL_Surface* surface, bool opaque) {
    const Uint32 format = opaque ? SDL_PIXELFORMAT_RGB888 : SDL_PIXELFORMAT_ARGB8888;
    SDL_Surface* converted = surface->format->format == format ? nullptr : SDL_ConvertSurfaceFormat(surface, format, 0);
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, converted ? converted : surface);
    if (converted) SDL_FreeSurface(converted);
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return texture;
}

// Safe to call from several threads at once: SDL_image's SVG reader keeps no shared state.
SDL_Surface* RasteriseSvg(const std::string& svg, int width, int height) {
    SDL_RWops* source = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    if (!source) return nullptr;
    SDL_Surface* surface = IMG_LoadSizedSVG_RW(source, width, height);
    SDL_RWclose(source);
    if (surface && (surface->w <= 0 || surface->h <= 0)) {
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return surface;
}

// Runs the tasks on up to `workers` threads, this one included.
void RunParallel(const std::vector<std::function<void()>>& tasks, int workers) {
    if (tasks.empty()) return;
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        for (std::size_t i; (i = next.fetch_add(1)) < tasks.size();) tasks[i]();
    };
    std::vector<std::thread> threads;
    const std::size_t extra = std::min<std::size_t>(tasks.size(), static_cast<std::size_t>(workers)) - 1;
    for (std::size_t i = 0; i < extra; ++i) threads.emplace_back(work);
    work();
    for (std::thread& t : threads) t.join();
}

}  // namespace

bool IsOpaque(SDL_Surface* surface) {
    const SDL_PixelFormat* format = surface->format;
    if (!format->Amask) return true;
    if (format->BytesPerPixel != 4) return false;
    SDL_LockSurface(surface);
    bool opaque = true;
    for (int y = 0; y < surface->h && opaque; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < surface->w; ++x)
            if ((row[x] & format->Amask) != format->Amask) {
                opaque = false;
                break;
            }
    }
    SDL_UnlockSurface(surface);
    return opaque;
}

namespace {

double MillisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

// One raster to make: strips of rows cut from the canvas (one strip for a small picture; each
// one row taller than its share, so rounding never leaves a gap) pasted together afterwards.
struct TextureCache::Job {
    struct Strip {
        std::string svg;
        int row = 0, rows = 0;  // the rows of the whole raster it fills
        int cut = 0;            // rows it is rasterised with: one more, but for the last
        SDL_Surface* surface = nullptr;
    };
    Job(FileEntry* entry, const engine::Texture* texture, Want want, bool first)
        : entry(entry), texture(texture), want(want), first(first) {}

    FileEntry* entry = nullptr;
    const engine::Texture* texture = nullptr;
    Want want;
    bool first = false;     // the picture had no raster yet: its start-up size
    bool fromDisk = false;
    bool opaque = false;    // as the disk cache recorded it
    int width = 0, height = 0;  // of the whole raster
    std::vector<Strip> strips;  // empty: one call for the picture at its own aspect
    SDL_Surface* surface = nullptr;
};

TextureCache::TextureCache(SDL_Renderer* renderer, engine::Logger& log, std::size_t budgetBytes,
                           const std::filesystem::path& diskFolder)
    : renderer_(renderer), log_(log), budgetBytes_(budgetBytes) {
    if (!diskFolder.empty()) disk_ = std::make_unique<RasterDiskCache>(diskFolder, log);
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer_, &info) == 0 && info.max_texture_width > 0 &&
        info.max_texture_height > 0)
        maxTextureSize_ = std::min({maxTextureSize_, info.max_texture_width, info.max_texture_height});
    workers_ = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, 8);
}

TextureCache::~TextureCache() { Clear(); }

void TextureCache::Clear() {
    for (auto& [file, entry] : files_)
        for (Raster& raster : entry.rasters) SDL_DestroyTexture(raster.picture.texture);
    files_.clear();
    bytes_ = 0;
}

void TextureCache::BeginFrame(double rasterBudgetMs) {
    ++frame_;
    budgetMs_ = rasterBudgetMs;
    spentMs_ = 0;
    substituted_ = false;
}

TextureCacheStats TextureCache::stats() const {
    TextureCacheStats s;
    for (const auto& [file, entry] : files_) s.rasters += entry.rasters.size();
    s.bytes = bytes_;
    s.rasterisations = rasterisations_;
    s.diskReads = diskReads_;
    return s;
}

void TextureCache::Warn(const std::string& key, const std::string& message) {
    if (failed_.insert(key).second) log_.Warning(message);
}

TextureCache::FileEntry* TextureCache::Entry(const engine::Texture& texture) {
    const std::string key = texture.file.string();
    if (auto it = files_.find(key); it != files_.end()) return &it->second;
    if (failed_.count(key)) return nullptr;

    FileEntry entry;
    entry.svg = HasSvgExtension(texture.file);
    if (entry.svg) {
        std::ifstream in(texture.file, std::ios::binary);
        entry.source.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (!in.good() && !in.eof()) entry.source.clear();
        if (entry.source.empty()) {
            Warn(key, "Could not read picture \"" + texture.path + "\" from " + key);
            return nullptr;
        }
        entry.canvas = RootViewBox(entry.source);
        if (!entry.canvas && texture.width > 0 && texture.height > 0)
            entry.canvas = SvgViewBox{0, 0, double(texture.width), double(texture.height)};
        entry.hash = RasterDiskCache::Hash(entry.source);
    } else if (!LoadPng(entry, texture)) {
        return nullptr;
    }
    return &files_.emplace(key, std::move(entry)).first->second;
}

bool TextureCache::LoadPng(FileEntry& entry, const engine::Texture& texture) {
    const std::string key = texture.file.string();
    SDL_Surface* surface = IMG_Load(key.c_str());
    const bool opaque = surface && IsOpaque(surface);
    SDL_Texture* sdlTexture = surface ? MakeTexture(renderer_, surface, opaque) : nullptr;
    if (!sdlTexture) {
        Warn(key, "Could not decode picture \"" + texture.path + "\" from " + key + ": " + IMG_GetError());
        if (surface) SDL_FreeSurface(surface);
        return false;
    }
    entry.rasters.push_back({{sdlTexture, surface->w, surface->h, opaque}, frame_});
    bytes_ += static_cast<std::size_t>(surface->w) * surface->h * 4;
    ++rasterisations_;
    SDL_FreeSurface(surface);
    Evict();
    return true;
}

TextureCache::Want TextureCache::Desired(const FileEntry&, const engine::Texture&, float pixelWidth,
                                         float pixelHeight) const {
    // Float noise must not turn an exact 1280 into a 1281-pixel raster drawn a hair smaller.
    double width = std::max(double(kMinRasterEdge), std::ceil(pixelWidth - 0.01));
    double height = std::max(double(kMinRasterEdge), std::ceil(pixelHeight - 0.01));
    const double over = std::max(width, height) / maxTextureSize_;
    if (over > 1) width = std::max(1.0, std::floor(width / over)), height = std::max(1.0, std::floor(height / over));
    return {static_cast<int>(width), static_cast<int>(height)};
}

// How far apart two raster sizes are: the larger of the two edges' ratios, as a logarithm.
static double SizeDistance(int width, int height, int otherWidth, int otherHeight) {
    return std::max(std::abs(std::log(double(width) / otherWidth)), std::abs(std::log(double(height) / otherHeight)));
}

TextureCache::Raster* TextureCache::Closest(FileEntry& entry, Want want, bool& fits) {
    Raster* best = nullptr;
    double bestDistance = std::numeric_limits<double>::infinity();
    for (Raster& raster : entry.rasters) {
        const double distance = SizeDistance(raster.picture.width, raster.picture.height, want.width, want.height);
        if (distance < bestDistance) bestDistance = distance, best = &raster;
    }
    fits = best && bestDistance <= std::log(kReuseTolerance) + 1e-9;
    return best;
}

bool TextureCache::MayRasterise(const FileEntry& entry) const {
    return entry.rasters.empty() || budgetMs_ <= 0 || spentMs_ < budgetMs_;
}

void TextureCache::Keep(FileEntry& entry, SDL_Surface* surface, std::optional<bool> knownOpaque) {
    const bool opaque = knownOpaque ? *knownOpaque : IsOpaque(surface);
    if (SDL_Texture* texture = MakeTexture(renderer_, surface, opaque)) {
        entry.rasters.push_back({{texture, surface->w, surface->h, opaque}, frame_});
        bytes_ += static_cast<std::size_t>(surface->w) * surface->h * 4;
    }
}

void TextureCache::Forget(const engine::Texture& texture) {
    const std::string key = texture.file.string();
    Warn(key, "Could not rasterise picture \"" + texture.path + "\" from " + key);
    // A picture that cannot be drawn at one size cannot be drawn at any: forget it for good.
    if (auto it = files_.find(key); it != files_.end()) {
        for (Raster& raster : it->second.rasters) {
            bytes_ -= static_cast<std::size_t>(raster.picture.width) * raster.picture.height * 4;
            SDL_DestroyTexture(raster.picture.texture);
        }
        files_.erase(it);
    }
}

void TextureCache::Run(std::vector<Job>& jobs) {
    const auto start = std::chrono::steady_clock::now();
    std::vector<std::function<void()>> tasks;
    if (disk_) {
        for (Job& job : jobs)
            tasks.push_back([this, &job] {
                job.surface = disk_->Load(job.entry->hash, job.want.width, job.want.height, job.opaque);
                job.fromDisk = job.surface != nullptr;
            });
        RunParallel(tasks, workers_);
        tasks.clear();
    }
    for (Job& job : jobs) {
        const FileEntry& entry = *job.entry;
        if (job.fromDisk) continue;
        const int w = job.want.width, h = job.want.height;
        job.width = w;
        job.height = h;
        if (!entry.canvas) {
            // No canvas to stretch: the picture keeps its own aspect at the width asked for.
            tasks.push_back([&job] { job.surface = RasteriseSvg(job.entry->source, job.want.width, 0); });
            continue;
        }
        const SvgViewBox canvas = *entry.canvas;
        const int count = long(w) * h > kStripAbovePixels && h >= 64
                              ? static_cast<int>(std::clamp<long>(long(w) * h / kPixelsPerStrip, 2, workers_ * 2))
                              : 1;
        const int rows = (h + count - 1) / count;
        const double docPerRow = canvas.height / double(h);
        for (int row = 0; row < h; row += rows) {
            Job::Strip strip;
            strip.row = row;
            strip.rows = std::min(rows, h - row);
            const int cut = strip.rows + (row + strip.rows < h ? 1 : 0);
            strip.svg = WithCanvas(entry.source, {canvas.x, canvas.y + row * docPerRow, canvas.width, cut * docPerRow}, w, cut);
            strip.cut = cut;
            job.strips.push_back(std::move(strip));
        }
        for (Job::Strip& strip : job.strips)
            tasks.push_back([&strip, w] { strip.surface = strip.svg.empty() ? nullptr : RasteriseSvg(strip.svg, w, strip.cut); });
    }
    RunParallel(tasks, workers_);

    for (Job& job : jobs) {
        if (job.strips.empty()) continue;
        if (job.strips.size() == 1) {
            job.surface = job.strips.front().surface;
            continue;
        }
        bool complete = true;
        for (const Job::Strip& strip : job.strips) complete = complete && strip.surface;
        if (complete)
            job.surface = SDL_CreateRGBSurfaceWithFormat(0, job.width, job.height, 32, job.strips.front().surface->format->format);
        for (Job::Strip& strip : job.strips) {
            if (job.surface) {
                SDL_SetSurfaceBlendMode(strip.surface, SDL_BLENDMODE_NONE);
                SDL_Rect from{0, 0, std::min(job.width, strip.surface->w), std::min(strip.rows, strip.surface->h)};
                SDL_Rect to{0, strip.row, from.w, from.h};
                SDL_BlitSurface(strip.surface, &from, job.surface, &to);
            }
            if (strip.surface) SDL_FreeSurface(strip.surface);
        }
    }
    spentMs_ += MillisecondsSince(start);
}

void TextureCache::Prepare(const std::vector<RasterRequest>& requests) {
    std::vector<Job> jobs;
    for (const RasterRequest& request : requests) {
        if (!request.texture || request.texture->file.empty()) continue;
        FileEntry* entry = Entry(*request.texture);
        if (!entry || !entry->svg || !MayRasterise(*entry)) continue;
        const Want want = Desired(*entry, *request.texture, request.pixelWidth, request.pixelHeight);
        bool fits = false;
        Closest(*entry, want, fits);
        if (fits) continue;
        const bool planned = std::any_of(jobs.begin(), jobs.end(), [&](const Job& job) {
            return job.entry == entry &&
                   SizeDistance(job.want.width, job.want.height, want.width, want.height) <= std::log(kReuseTolerance);
        });
        if (planned) continue;
        jobs.emplace_back(entry, request.texture, want, entry->rasters.empty());
    }
    if (jobs.empty()) return;
    Run(jobs);
    Finish(jobs);
    Evict();
}

void TextureCache::Finish(std::vector<Job>& jobs) {
    std::vector<const engine::Texture*> failures;
    for (Job& job : jobs) {
        if (!job.surface) {
            failures.push_back(job.texture);
            continue;
        }
        Keep(*job.entry, job.surface, job.fromDisk ? std::optional<bool>(job.opaque) : std::nullopt);
        ++(job.fromDisk ? diskReads_ : rasterisations_);
        if (disk_ && job.first && !job.fromDisk && long(job.surface->w) * job.surface->h >= kDiskAbovePixels)
            disk_->Store(job.entry->hash, job.surface);  // frees it when written
        else
            SDL_FreeSurface(job.surface);
        job.surface = nullptr;
    }
    for (const engine::Texture* texture : failures) Forget(*texture);
}

const RasterTexture* TextureCache::Get(const engine::Texture& texture, float pixelWidth, float pixelHeight) {
    if (texture.file.empty()) {
        Warn("\x01" + texture.path, "Picture \"" + texture.path + "\" has no file to draw");
        return nullptr;
    }
    FileEntry* entry = Entry(texture);
    if (!entry) return nullptr;
    if (!entry->svg) {
        if (entry->rasters.empty()) return nullptr;
        entry->rasters.front().lastUsed = frame_;
        return &entry->rasters.front().picture;
    }

    const Want want = Desired(*entry, texture, pixelWidth, pixelHeight);
    bool fits = false;
    Raster* best = Closest(*entry, want, fits);
    if (!fits && MayRasterise(*entry)) {
        std::vector<Job> jobs;
        jobs.emplace_back(entry, &texture, want, entry->rasters.empty());
        const std::size_t before = entry->rasters.size();
        Run(jobs);
        const std::string key = texture.file.string();
        Finish(jobs);
        // Finish forgets a picture that cannot be rasterised, entry and all.
        if (!files_.count(key) || entry->rasters.size() == before) return nullptr;
        SDL_Texture* fresh = entry->rasters.back().picture.texture;
        Evict();  // never takes a raster used in this frame, so the fresh one stays
        for (Raster& raster : entry->rasters)
            if (raster.picture.texture == fresh) return &raster.picture;
        return nullptr;
    }
    if (!best) return nullptr;
    if (!fits) substituted_ = true;
    best->lastUsed = frame_;
    return &best->picture;
}

void TextureCache::Evict() {
    while (bytes_ > budgetBytes_) {
        FileEntry* oldestEntry = nullptr;
        std::size_t oldestIndex = 0;
        std::uint64_t oldest = frame_;
        for (auto& [file, entry] : files_)
            for (std::size_t i = 0; i < entry.rasters.size(); ++i)
                if (entry.rasters[i].lastUsed < oldest)
                    oldest = entry.rasters[i].lastUsed, oldestEntry = &entry, oldestIndex = i;
        if (!oldestEntry) return;  // everything left is in use this frame
        const RasterTexture& picture = oldestEntry->rasters[oldestIndex].picture;
        bytes_ -= static_cast<std::size_t>(picture.width) * picture.height * 4;
        SDL_DestroyTexture(picture.texture);
        oldestEntry->rasters.erase(oldestEntry->rasters.begin() + static_cast<std::ptrdiff_t>(oldestIndex));
    }
}

}  // namespace platform
