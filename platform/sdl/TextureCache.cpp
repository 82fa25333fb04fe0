#include "platform/sdl/TextureCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <thread>

#include <fmt/format.h>

#include "engine/core/Node.h"
#include "engine/services/Log.h"
#include "engine/tween/Tween.h"
#include "platform/sdl/PhotoThumbnails.h"
#include "platform/sdl/RasterWorker.h"
#include "platform/sdl/SvgColours.h"

namespace platform {
namespace {

// Smallest raster edge: below it every frame of a pop-in tween would ask for a new size.
constexpr int kMinRasterEdge = 8;
// A stand-in stretched more than this is too blurry to wait for the size to settle.
constexpr double kPoorStandIn = 2.0;
// Rasters at least this large are quicker to read back than to rasterise again.
constexpr long kDiskAbovePixels = 1'024;
// A picture at rest over at least this share of the window is made in a frame that reads pictures
// back anyway rather than drawn stretched until the background made it (see Prepare).
constexpr double kLargeShare = 1.0 / 8;
// A raster made on the frame's worker threads is cut into strips of about this many pixels, at
// most two a worker: every strip parses the whole SVG again.
constexpr long kPixelsPerStrip = 150'000;
constexpr int kStripsPerWorker = 2;
constexpr int kBackgroundMaxStrips = 64;
// Photos have a budget of their own: a few pages of the album, and a photo full screen.
constexpr std::size_t kPhotoBudgetBytes = std::size_t{48} << 20;

std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (!in.good() && !in.eof()) text.clear();
    return text;
}

// A repainted picture's key: its file's, then what the repaint draws.
std::string RepaintedKey(const std::string& file, const engine::Repaint& repaint) {
    return file + '\n' + repaint.Key();
}

// The key of the entry Entry(texture, repaint, key, plain) returned.
std::string KeyOf(const std::string& key, const engine::Texture& texture) {
    return key.empty() ? texture.file.string() : key;
}

bool Repainted(const engine::Repaint* repaint) {
    return repaint && !repaint->empty();
}

bool HasSvgExtension(const std::filesystem::path& file) {
    std::string ext = file.extension().string();
    // The lambda takes an unsigned char because tolower is undefined for negative values, which a
    // plain char may hold in a non-ASCII name.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext == ".svg";
}

// Opaque pictures are kept without alpha (XRGB) and the rest as ARGB: those are the orders
// SDL's software blitters copy and blend fastest into a window surface, which is XRGB; the
// ABGR that SDL_image hands out would take the slow per-pixel paths. The surface's bytes are
// ARGB8888 or RGB888, which share one layout, so they are copied in without a conversion.
SDL_Texture* MakeTexture(SDL_Renderer* renderer, SDL_Surface* surface, bool opaque) {
    const Uint32 own = surface->format->format;
    // The bytes are uploaded as they are, so another pixel layout is refused here instead of
    // showing wrong colours. The caller still owns the surface whether this succeeds or not.
    if (own != SDL_PIXELFORMAT_ARGB8888 && own != SDL_PIXELFORMAT_RGB888) return nullptr;
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, RasterTextureFormat(opaque), SDL_TEXTUREACCESS_STATIC, surface->w, surface->h);
    if (!texture) return nullptr;
    if (SDL_UpdateTexture(texture, nullptr, surface->pixels, surface->pitch) != 0) {
        SDL_DestroyTexture(texture);
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return texture;
}

// Runs the tasks on up to `workers` threads, this one included.
void RunParallel(const std::vector<std::function<void()>>& tasks, int workers) {
    // With no tasks the subtraction below would wrap round to a huge thread count.
    if (tasks.empty()) return;
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        // Each fetch_add hands out an index once, so no task runs twice. A thread stops when the
        // index it draws is past the end.
        for (std::size_t i; (i = next.fetch_add(1)) < tasks.size();) tasks[i]();
    };
    std::vector<std::thread> threads;
    // This thread is one of the workers, hence the minus one: 5 tasks with 8 workers start 4
    // threads, 20 tasks start 7. `workers` must be at least 1.
    const std::size_t extra = std::min<std::size_t>(tasks.size(), static_cast<std::size_t>(workers)) - 1;
    for (std::size_t i = 0; i < extra; ++i) threads.emplace_back(work);
    work();
    // The threads use `next` and `tasks` by reference, so they must all end before this returns.
    // The join also makes their results visible to the caller.
    for (std::thread& t : threads) t.join();
}

// How far apart two raster sizes are: the larger of the two edges' ratios, as a logarithm.
double SizeDistance(int width, int height, int otherWidth, int otherHeight) {
    // The logarithm makes twice as large and half as large equally far: 200x100 and 50x100 are
    // both about 0.69 from 100x100. All edges must be above zero.
    return std::max(std::abs(std::log(double(width) / otherWidth)), std::abs(std::log(double(height) / otherHeight)));
}

std::size_t BytesOf(const RasterTexture& picture) {
    return static_cast<std::size_t>(picture.width) * picture.height * 4;
}

}  // namespace

engine::Vec2 RestScale(const engine::Node& node) {
    // A scale this far off its end is a tween from (or to) nothing: no size to plan for.
    constexpr float kMost = 64;
    engine::Vec2 factor{1, 1};
    for (const engine::Node* n = &node; n; n = n->parent())
        for (const auto& component : n->components()) {
            const auto* tween = dynamic_cast<const engine::TweenScale*>(component.get());
            // Enabled on a hidden node, it plays when the node is shown.
            if (!tween || tween->style != engine::TweenStyle::Once || !tween->enabled()) continue;
            const engine::Vec3 end = tween->forward() ? tween->to : tween->from;
            const engine::Vec3 now = n->localScale;
            if (std::abs(now.x) * kMost > std::abs(end.x)) factor.x *= std::abs(end.x / now.x);
            if (std::abs(now.y) * kMost > std::abs(end.y)) factor.y *= std::abs(end.y / now.y);
            break;  // one scale tween drives a node at a time
        }
    return factor;
}

void MultiplyTint(void* pixels, int width, int height, int pitch, std::uint32_t tint) {
    if (tint == kNoTint) return;
    const std::uint32_t tr = (tint >> 16) & 0xFF, tg = (tint >> 8) & 0xFF, tb = tint & 0xFF;
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<unsigned char*>(pixels) + std::ptrdiff_t(y) * pitch);
        for (int x = 0; x < width; ++x) {
            const std::uint32_t p = row[x];
            const std::uint32_t r = ((p >> 16) & 0xFF) * tr / 255, g = ((p >> 8) & 0xFF) * tg / 255,
                                b = (p & 0xFF) * tb / 255;
            row[x] = (p & 0xFF000000u) | (r << 16) | (g << 8) | b;
        }
    }
}

// One raster to make on the frame's threads: read back from the disk cache, else rasterised.
struct TextureCache::Job {
    Job(FileEntry* entry, std::string key, std::string path, Want want)
        : entry(entry), key(std::move(key)), path(std::move(path)), want(want) {}
    FileEntry* entry;
    std::string key, path;
    Want want;
    std::optional<SvgRasterJob> raster;
    SDL_Surface* surface = nullptr;
    SDL_Texture* texture = nullptr;  // read from disk straight into it
    bool opaque = false;
    PixelBox opaqueBox;  // of its raster, found on the thread that made or read it
    bool fromDisk = false;
    bool diskOnly = false;  // read back from disk or not at all, never rasterised
};

TextureCache::TextureCache(SDL_Renderer* renderer, engine::Logger& log, std::size_t budgetBytes,
                           const std::filesystem::path& diskFolder, bool exact,
                           std::vector<std::filesystem::path> primedFolders)
    : renderer_(renderer),
      log_(log),
      budgetBytes_(budgetBytes),
      exact_(exact),
      photos_(std::make_unique<PhotoThumbnails>(renderer, log, kPhotoBudgetBytes, exact)) {
    if (!diskFolder.empty())
        disk_ = std::make_unique<RasterDiskCache>(diskFolder, log, std::uintmax_t{64} << 20, std::move(primedFolders));
    if (!exact_) background_ = std::make_unique<RasterWorker>(disk_.get(), kDiskAbovePixels);
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer_, &info) == 0 && info.max_texture_width > 0 && info.max_texture_height > 0)
        maxTextureSize_ = std::min({maxTextureSize_, info.max_texture_width, info.max_texture_height});
    software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    workers_ = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, 8);
}

TextureCache::~TextureCache() {
    background_.reset();  // before the disk cache it reads
    Clear();
}

// Gives up the texture and its bytes but leaves the raster in its list; each caller then removes
// it from there or drops the whole entry.
void TextureCache::Release(Raster& raster) {
    bytes_ -= BytesOf(raster.picture);
    SDL_DestroyTexture(raster.picture.texture);
    raster.picture.texture = nullptr;
}

void TextureCache::Clear() {
    photos_->Clear();
    for (auto& [file, entry] : files_)
        for (Raster& raster : entry.rasters) Release(raster);
    files_.clear();
    bytes_ = 0;
}

void TextureCache::BeginFrame() {
    ++frame_;
    standIns_ = 0;
    repaintStandIns_ = 0;
    photos_->BeginFrame();
    Collect();
    DropStale();
    if (background_) background_->Tick();
}

void TextureCache::WaitForBackground() {
    if (background_) background_->WaitUntilWaiting();
    photos_->WaitForWorker();
}

TextureCacheStats TextureCache::stats() const {
    TextureCacheStats s;
    for (const auto& [file, entry] : files_) s.rasters += entry.rasters.size();
    s.bytes = bytes_;
    s.rasterisations = rasterisations_;
    s.background = backgroundMade_;
    s.diskReads = diskReads_;
    s.photos = photos_->made();
    return s;
}

void TextureCache::Warn(const std::string& key, const std::string& message) {
    // Besides silencing repeats, the key in failed_ makes Entry refuse the file from then on, so
    // warning about a file also gives it up.
    if (failed_.insert(key).second) log_.Warning(message);
}

TextureCache::FileEntry* TextureCache::Entry(const engine::Texture& texture) {
    const std::string key = texture.file.string();
    if (auto it = files_.find(key); it != files_.end()) return &it->second;
    if (failed_.count(key)) return nullptr;

    FileEntry entry;
    entry.svg = HasSvgExtension(texture.file);
    if (entry.svg) {
        std::string source = ReadText(texture.file);
        if (source.empty()) {
            Warn(key, "Could not read picture " + engine::Quoted(texture.path) + " from " + key);
            return nullptr;
        }
        entry.canvas = RootViewBox(source);
        if (!entry.canvas && texture.width > 0 && texture.height > 0)
            entry.canvas = SvgViewBox{0, 0, double(texture.width), double(texture.height)};
        entry.hash = RasterDiskCache::Hash(source);
        entry.source = std::make_shared<const std::string>(std::move(source));
    } else if (!LoadPng(entry, texture)) {
        return nullptr;
    }
    return &files_.emplace(key, std::move(entry)).first->second;
}

TextureCache::FileEntry* TextureCache::Entry(const engine::Texture& texture, const engine::Repaint* repaint,
                                             std::string& key, FileEntry*& plain) {
    key.clear();  // a plain picture's is its file's, made only where needed (see KeyOf)
    plain = Entry(texture);
    if (!plain || !plain->svg || !Repainted(repaint)) return plain;
    key = texture.file.string();
    std::string own = RepaintedKey(key, *repaint);
    if (auto it = files_.find(own); it != files_.end()) {
        key = std::move(own);
        return &it->second;
    }
    FileEntry entry;
    entry.svg = true;
    entry.canvas = plain->canvas;
    entry.file = key;
    entry.source = std::make_shared<const std::string>(SwapSvgColours(*plain->source, repaint->swaps));
    std::string hashed = *entry.source;
    if (const std::optional<engine::Print>& print = repaint->print; print && print->tile) {
        std::string tile = HasSvgExtension(print->tile->file) ? ReadText(print->tile->file) : std::string();
        const std::optional<SvgViewBox> tileBox = RootViewBox(tile);
        // A tile many times the picture's size, or placed nowhere, is a mistake: no print rather
        // than a raster too large to make.
        const double most =
            64 * std::max(plain->canvas ? plain->canvas->width : 0, plain->canvas ? plain->canvas->height : 0);
        const bool placed = std::isfinite(print->scale) && print->scale > 0 && std::isfinite(print->offset.x) &&
                            std::isfinite(print->offset.y) && tileBox && tileBox->width * print->scale <= most &&
                            tileBox->height * print->scale <= most;
        if (!tileBox) {
            Warn("\x02" + print->tile->file.string(), "Could not read print " + engine::Quoted(print->tile->path) +
                                                          " from " + print->tile->file.string() +
                                                          "; the picture is drawn without it");
        } else if (!placed) {
            Warn("\x03" + own, fmt::format("Print {} at scale {} and offset ({}, {}) does not fit picture {}; the "
                                           "picture is drawn without it",
                                           engine::Quoted(print->tile->path), print->scale, print->offset.x,
                                           print->offset.y, engine::Quoted(texture.path)));
        } else {
            auto layer = std::make_shared<PrintLayer>();
            layer->mask = std::make_shared<const std::string>(SvgColourMask(*plain->source, print->on));
            layer->tile = std::make_shared<const std::string>(SwapSvgColours(tile, print->swaps));
            layer->colour = print->on & 0xFFFFFFu;
            for (const engine::ColourSwap& swap : repaint->swaps)
                if ((swap.from & 0xFFFFFFu) == layer->colour) {
                    layer->colour = swap.to & 0xFFFFFFu;
                    break;
                }
            layer->tileWidth = tileBox->width * print->scale;
            layer->tileHeight = tileBox->height * print->scale;
            layer->offsetX = print->offset.x;
            layer->offsetY = print->offset.y;
            // The tile's own text, so an edited tile never reads a stale raster back from disk.
            hashed += '\n' + *layer->tile + '\n' + repaint->Key();
            entry.print = std::move(layer);
        }
    }
    entry.hash = RasterDiskCache::Hash(hashed);
    key = std::move(own);
    return &files_.emplace(key, std::move(entry)).first->second;
}

TextureCache::Raster* TextureCache::FromDisk(FileEntry& entry, const std::string& key, const std::string& path,
                                             Want want) {
    if (!disk_) return nullptr;
    const std::vector<std::pair<int, int>> sizes = disk_->SizesOf(entry.hash);
    if (std::find(sizes.begin(), sizes.end(), std::pair{want.width, want.height}) == sizes.end()) return nullptr;
    std::vector<Job> jobs;
    jobs.emplace_back(&entry, key, path, want);
    jobs.back().diskOnly = true;
    Run(jobs);
    Finish(jobs);
    return Exact(entry, want);
}

void TextureCache::MakeInBackground(std::string key, FileEntry& entry, Want want, bool ahead, std::uint64_t tag) {
    entry.background = want;
    RasterWorker::Request job{std::move(key), entry.hash,
                              SvgRasterJob(entry.source, entry.canvas, want.width, want.height,
                                           background_->PixelsPerStrip(ahead), kBackgroundMaxStrips, entry.print),
                              want.tint};
    job.ahead = ahead;
    job.tag = tag;
    background_->Submit(std::move(job));
}

const RasterTexture* TextureCache::StandIn(const engine::Texture& texture, const std::string& key, FileEntry& entry,
                                           FileEntry& plain, Want want, float pixelWidth, float pixelHeight) {
    // Made ahead (a chooser's swatch): reading it back is a copy, not a rasterisation.
    if (Raster* stored = FromDisk(entry, key, texture.path, want)) {
        stored->lastUsed = frame_;
        plain.lastRepaint = key;
        return &stored->picture;
    }
    if (!entry.background && background_) {
        MakeInBackground(key, entry, want, false);
    }
    ++standIns_;
    ++repaintStandIns_;
    if (!plain.lastRepaint.empty() && plain.lastRepaint != key)
        if (auto it = files_.find(plain.lastRepaint); it != files_.end())
            if (Raster* before = Exact(it->second, want)) {
                before->lastUsed = frame_;
                return &before->picture;
            }
    return Get(texture, pixelWidth, pixelHeight, want.tint);
}

bool TextureCache::LoadPng(FileEntry& entry, const engine::Texture& texture) {
    const std::string key = texture.file.string();
    SDL_Surface* surface = IMG_Load(key.c_str());
    if (surface && surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(surface);
        surface = argb;
    }
    const bool opaque = surface && IsOpaque(surface);
    SDL_Texture* sdlTexture = surface ? MakeTexture(renderer_, surface, opaque) : nullptr;
    if (!sdlTexture) {
        Warn(key, "Could not decode picture " + engine::Quoted(texture.path) + " from " + key + ": " + IMG_GetError());
        if (surface) SDL_FreeSurface(surface);
        return false;
    }
    const PixelBox inside =
        opaque ? PixelBox{} : OpaqueInterior(surface->pixels, surface->w, surface->h, surface->pitch);
    entry.rasters.push_back({{sdlTexture, surface->w, surface->h, opaque, kNoTint, inside}, frame_});
    bytes_ += BytesOf(entry.rasters.back().picture);
    ++rasterisations_;
    SDL_FreeSurface(surface);
    Evict();
    return true;
}

TextureCache::Want TextureCache::Desired(float pixelWidth, float pixelHeight, std::uint32_t tint) const {
    // Float noise must not turn an exact 1280 into a 1281-pixel raster drawn a hair smaller.
    double width = std::max(double(kMinRasterEdge), std::ceil(pixelWidth - 0.01));
    double height = std::max(double(kMinRasterEdge), std::ceil(pixelHeight - 0.01));
    const double over = std::max(width, height) / maxTextureSize_;
    if (over > 1) width = std::max(1.0, std::floor(width / over)), height = std::max(1.0, std::floor(height / over));
    return {static_cast<int>(width), static_cast<int>(height), tint};
}

TextureCache::Want TextureCache::Resting(Want want, float pixelWidth, float pixelHeight,
                                         const engine::Node* node) const {
    if (!node) return want;
    const engine::Vec2 factor = RestScale(*node);
    if (factor.x == 1 && factor.y == 1) return want;
    return Desired(pixelWidth * factor.x, pixelHeight * factor.y, want.tint);
}

TextureCache::Raster* TextureCache::Exact(FileEntry& entry, Want want) {
    for (Raster& raster : entry.rasters)
        if (raster.picture.width == want.width && raster.picture.height == want.height &&
            raster.picture.tint == want.tint)
            return &raster;
    return nullptr;
}

TextureCache::Raster* TextureCache::Closest(FileEntry& entry, Want want) {
    Raster* best = nullptr;
    double bestDistance = std::numeric_limits<double>::infinity();
    for (Raster& raster : entry.rasters) {
        if (raster.picture.tint != want.tint) continue;
        const double distance = SizeDistance(raster.picture.width, raster.picture.height, want.width, want.height);
        if (distance < bestDistance) bestDistance = distance, best = &raster;
    }
    return best;
}

bool TextureCache::Settled(FileEntry& entry, Want want) {
    // A size must be asked for in every frame to hold: one last seen in frame 10 is kept in frame
    // 11 and forgotten in frame 12, starting anew if it returns.
    std::erase_if(entry.asked, [&](const Asked& a) { return a.last + 1 < frame_; });
    for (Asked& a : entry.asked)
        if (a.size == want) {
            a.last = frame_;
            // A size first asked for in frame 10 has settled in frame 13. Sizes are tracked
            // separately, so a picture drawn in two places can settle at both.
            return frame_ - a.since >= static_cast<std::uint64_t>(kSettleFrames);
        }
    entry.asked.push_back({want, frame_, frame_});
    return false;
}

TextureCache::Want TextureCache::FirstSize(const FileEntry& entry, Want want) const {
    if (exact_ || !disk_) return want;
    Want best = want;
    long bestArea = std::numeric_limits<long>::max();
    const bool small = want.width < 64 || want.height < 64;  // its edges say little of its shape
    const double aspect = double(want.width) / want.height;
    for (const auto& [width, height] : disk_->SizesOf(entry.hash)) {
        if (width < want.width || height < want.height || width > maxTextureSize_ || height > maxTextureSize_) continue;
        if (!small && std::abs(double(width) / height - aspect) > 0.05 * aspect) continue;
        if (long(width) * height < bestArea) best = {width, height, want.tint}, bestArea = long(width) * height;
    }
    return best;
}

bool TextureCache::MustRasteriseNow(FileEntry& entry, Want want) {
    return exact_ || !Closest(entry, want);
}

void TextureCache::Keep(FileEntry& entry, SDL_Surface* surface, bool opaque, std::uint32_t tint,
                        const PixelBox* opaqueBox) {
    SDL_Surface* tinted = nullptr;
    if (tint != kNoTint) {
        // The untinted pixels go on to the disk cache, which keeps one raster for every tint.
        tinted = SDL_DuplicateSurface(surface);
        if (!tinted) return;
        MultiplyTint(tinted->pixels, tinted->w, tinted->h, tinted->pitch, tint);
    }
    if (SDL_Texture* texture = MakeTexture(renderer_, tinted ? tinted : surface, opaque)) {
        const PixelBox inside = opaque      ? PixelBox{}
                                : opaqueBox ? *opaqueBox
                                            : OpaqueInterior(surface->pixels, surface->w, surface->h, surface->pitch);
        entry.rasters.push_back({{texture, surface->w, surface->h, opaque, tint, inside}, frame_});
        bytes_ += BytesOf(entry.rasters.back().picture);
    }
    if (tinted) SDL_FreeSurface(tinted);
}

// Takes over the surface, which the caller must not touch afterwards. A 32x32 raster has 1024
// pixels and goes to disk; 31x33 has 1023 and is just freed.
void TextureCache::Store(const FileEntry& entry, SDL_Surface* surface, bool opaque) {
    if (disk_ && long(surface->w) * surface->h >= kDiskAbovePixels)
        disk_->Store(entry.hash, surface, opaque);  // frees it when written
    else
        SDL_FreeSurface(surface);
}

void TextureCache::Forget(const std::string& key, const std::string& path) {
    Warn(key, "Could not rasterise picture " + engine::Quoted(path) + " from " + key);
    // A picture that cannot be drawn at one size cannot be drawn at any: forget it for good.
    if (auto it = files_.find(key); it != files_.end()) {
        for (Raster& raster : it->second.rasters) Release(raster);
        files_.erase(it);
    }
}

void TextureCache::Collect() {
    if (!background_) return;
    for (RasterWorker::Done& done : background_->TakeDone()) {
        auto it = files_.find(done.key);
        FileEntry* entry = it != files_.end() && it->second.hash == done.hash ? &it->second : nullptr;
        if (entry) entry->background.reset();
        if (done.stored) continue;
        if (!done.surface) {
            if (entry) Forget(done.key, done.key);
            continue;
        }
        // A picture made ahead waits on disk, where the worker kept it: read back when it is first
        // drawn, it costs no memory until then (only small ones, kept off the disk, are kept here).
        const bool onDisk = disk_ && long(done.surface->w) * done.surface->h >= kDiskAbovePixels;
        if (!entry || Exact(*entry, {done.surface->w, done.surface->h, done.tint}) || (done.ahead && onDisk)) {
            if (entry && done.ahead && !done.fromDisk) ++rasterisations_, ++backgroundMade_;
            SDL_FreeSurface(done.surface);
            continue;
        }
        Keep(*entry, done.surface, done.opaque, done.tint, &done.opaqueBox);
        SDL_FreeSurface(done.surface);  // the background already kept it on disk
        if (done.fromDisk) {
            ++diskReads_;
        } else {
            ++rasterisations_;
            ++backgroundMade_;
        }
    }
    Evict();
}

void TextureCache::DropStale() {
    for (auto& [file, entry] : files_) {
        if (!entry.svg) continue;  // a PNG has its one raster, which nothing would bring back
        std::uint64_t newest = 0;
        for (const Raster& raster : entry.rasters) newest = std::max(newest, raster.lastUsed);
        std::erase_if(entry.rasters, [&](Raster& raster) {
            // Used last in frame 100, a raster goes in frame 221 if the picture has a more
            // recently used one. The picture's newest raster goes only with a disk cache, in frame
            // 401.
            const bool stale = (raster.lastUsed < newest && raster.lastUsed + kStaleFrames < frame_) ||
                               (disk_ && raster.lastUsed + kIdleFrames < frame_);
            if (stale) Release(raster);
            return stale;
        });
    }
}

void TextureCache::ReadIntoTextures(std::vector<Job>& jobs) {
    // A software renderer's texture is plain memory: rasters on disk are read straight into it,
    // with no surface in between to fill and copy (a warm start's first frame reads several).
    struct Read {
        Job* job;
        RasterDiskCache::Found found;
        void* pixels = nullptr;
        int pitch = 0;
        bool ok = false;
    };
    std::vector<Read> reads;
    for (Job& job : jobs) {
        std::optional<RasterDiskCache::Found> found = disk_->Find(job.entry->hash, job.want.width, job.want.height);
        if (!found) continue;
        SDL_Texture* texture = SDL_CreateTexture(renderer_, RasterTextureFormat(found->opaque),
                                                 SDL_TEXTUREACCESS_STREAMING, found->width, found->height);
        Read read{&job, *found};
        if (!texture || SDL_LockTexture(texture, nullptr, &read.pixels, &read.pitch) != 0) {
            if (texture) SDL_DestroyTexture(texture);
            continue;
        }
        job.texture = texture;
        job.opaque = found->opaque;
        reads.push_back(std::move(read));
    }
    std::vector<std::function<void()>> tasks;
    for (Read& read : reads)
        tasks.push_back([this, &read] {
            read.ok = disk_->Read(read.found, read.pixels, read.pitch);
            if (read.ok && !read.found.opaque)
                read.job->opaqueBox = OpaqueInterior(read.pixels, read.found.width, read.found.height, read.pitch);
            if (read.ok)
                MultiplyTint(read.pixels, read.found.width, read.found.height, read.pitch, read.job->want.tint);
        });
    RunParallel(tasks, workers_);
    for (Read& read : reads) {
        SDL_UnlockTexture(read.job->texture);
        if (read.ok) {
            SDL_SetTextureBlendMode(read.job->texture, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(read.job->texture, SDL_ScaleModeLinear);
            read.job->fromDisk = true;
        } else {
            SDL_DestroyTexture(read.job->texture);  // damaged: rasterised instead
            read.job->texture = nullptr;
        }
    }
}

void TextureCache::Run(std::vector<Job>& jobs) {
    std::vector<std::function<void()>> tasks;
    if (disk_ && software_) {
        ReadIntoTextures(jobs);
    } else if (disk_) {
        for (Job& job : jobs)
            tasks.push_back([this, &job] {
                job.surface = disk_->Load(job.entry->hash, job.want.width, job.want.height, job.opaque);
                job.fromDisk = job.surface != nullptr;
                if (job.surface && !job.opaque)
                    job.opaqueBox =
                        OpaqueInterior(job.surface->pixels, job.surface->w, job.surface->h, job.surface->pitch);
            });
        RunParallel(tasks, workers_);
        tasks.clear();
    }
    for (Job& job : jobs) {
        if (job.fromDisk || job.diskOnly) continue;
        job.raster.emplace(job.entry->source, job.entry->canvas, job.want.width, job.want.height, kPixelsPerStrip,
                           workers_ * kStripsPerWorker, job.entry->print);
        if (!job.raster->Begin()) continue;  // no memory for it: Finish forgets the picture
        for (std::size_t i = 0; i < job.raster->strips(); ++i)
            tasks.push_back([&job, i] { job.raster->RasteriseStrip(i); });
    }
    RunParallel(tasks, workers_);
    tasks.clear();
    for (Job& job : jobs)
        if (job.raster)
            tasks.push_back([&job] {
                job.surface = job.raster->Assemble(job.opaque);
                if (job.surface && !job.opaque)
                    job.opaqueBox =
                        OpaqueInterior(job.surface->pixels, job.surface->w, job.surface->h, job.surface->pitch);
            });
    RunParallel(tasks, workers_);
}

void TextureCache::Finish(std::vector<Job>& jobs) {
    std::vector<const Job*> failures;
    for (Job& job : jobs) {
        if (job.texture) {
            job.entry->rasters.push_back(
                {{job.texture, job.want.width, job.want.height, job.opaque, job.want.tint, job.opaqueBox}, frame_});
            bytes_ += BytesOf(job.entry->rasters.back().picture);
            ++diskReads_;
            job.texture = nullptr;
            continue;
        }
        if (!job.surface) {
            if (!job.diskOnly) failures.push_back(&job);
            continue;
        }
        Keep(*job.entry, job.surface, job.opaque, job.want.tint, &job.opaqueBox);
        if (job.fromDisk) {
            ++diskReads_;
            SDL_FreeSurface(job.surface);
        } else {
            ++rasterisations_;
            Store(*job.entry, job.surface, job.opaque);
        }
        job.surface = nullptr;
    }
    for (const Job* job : failures) Forget(job->key, job->path);
}

void TextureCache::Prepare(const std::vector<RasterRequest>& requests) {
    std::vector<Job> jobs;
    for (const RasterRequest& request : requests) {
        if (!request.texture || request.texture->file.empty() || request.texture->photo) continue;
        std::string key;
        FileEntry* plain = nullptr;
        FileEntry* entry = Entry(*request.texture, request.repaint, key, plain);
        if (!entry || !entry->svg) continue;
        const Want want = Desired(request.pixelWidth, request.pixelHeight, request.tint);
        if (Exact(*entry, want) || !MustRasteriseNow(*entry, want)) continue;
        // A repaint is made in the background, or read back from disk by Get; the repaint drawn
        // last, or the plain picture, stands in meanwhile.
        if (entry != plain && !exact_) {
            if (!plain->lastRepaint.empty() && plain->lastRepaint != key)
                if (auto it = files_.find(plain->lastRepaint); it != files_.end() && Exact(it->second, want)) continue;
            key.clear();
            entry = plain;
            if (Exact(*entry, want) || !MustRasteriseNow(*entry, want)) continue;
        }
        // A picture growing into place is made at once at the size it comes to rest at.
        const Want rest = Resting(want, request.pixelWidth, request.pixelHeight, request.node);
        const Want make = FirstSize(*entry, rest.width >= want.width && rest.height >= want.height ? rest : want);
        const bool planned = std::any_of(jobs.begin(), jobs.end(),
                                         [&](const Job& job) { return job.entry == entry && job.want == make; });
        if (!planned) jobs.emplace_back(entry, KeyOf(key, *request.texture), request.texture->path, make);
    }
    if (jobs.empty()) return;
    // A frame that makes pictures anyway (a screen's first) also makes the pictures it shows at
    // rest from a raster of another size (the girl a screen shows larger than the one before): on
    // the frames after it they would be drawn stretched, and repainted so, until the background
    // made them, at a larger cost in all. Those on disk, and large ones, whose stretched copies
    // cost more over those frames than making them once, are made in any such frame (a read costs
    // little); the others only in a frame that rasterises anyway.
    const auto onDisk = [&](const FileEntry& entry, Want want) {
        if (!disk_) return false;
        const std::vector<std::pair<int, int>> sizes = disk_->SizesOf(entry.hash);
        return std::find(sizes.begin(), sizes.end(), std::pair{want.width, want.height}) != sizes.end();
    };
    const bool rasterising =
        !disk_ || std::any_of(jobs.begin(), jobs.end(), [&](const Job& job) { return !onDisk(*job.entry, job.want); });
    for (const RasterRequest& request : exact_ ? std::vector<RasterRequest>{} : requests) {
        if (!request.texture || request.texture->file.empty() || request.texture->photo || Repainted(request.repaint))
            continue;
        FileEntry* entry = Entry(*request.texture);
        if (!entry || !entry->svg) continue;
        const Want want = Desired(request.pixelWidth, request.pixelHeight, request.tint);
        if (Exact(*entry, want) || !(Resting(want, request.pixelWidth, request.pixelHeight, request.node) == want))
            continue;
        if (!rasterising && !onDisk(*entry, want) && double(want.width) * want.height < kLargeShare * windowPixels_)
            continue;
        const bool planned = std::any_of(jobs.begin(), jobs.end(),
                                         [&](const Job& job) { return job.entry == entry && job.want == want; });
        if (!planned) jobs.emplace_back(entry, request.texture->file.string(), request.texture->path, want);
    }
    Run(jobs);
    Finish(jobs);
    Evict();
}

std::uint64_t TextureCache::MixSeen(std::uintptr_t texture, Want want) {
    std::uint64_t h = 14695981039346656037ull;
    for (std::uint64_t v :
         {std::uint64_t(texture), std::uint64_t(want.width), std::uint64_t(want.height), std::uint64_t(want.tint)})
        h = (h ^ v) * 1099511628211ull;
    return h;
}

bool TextureCache::HasExact(const engine::Texture& texture, float pixelWidth, float pixelHeight, std::uint32_t tint,
                            const engine::Repaint* repaint) {
    const std::string file = texture.file.string();
    const auto it = files_.find(Repainted(repaint) ? RepaintedKey(file, *repaint) : file);
    return it != files_.end() && Exact(it->second, Desired(pixelWidth, pixelHeight, tint));
}

void TextureCache::Prefetch(const std::vector<RasterRequest>& requests) {
    if (!background_) return;
    // What the last call asked for and the screen no longer shows is not made at all.
    for (const RasterWorker::Request& dropped : background_->DropAhead()) {
        aheadSeen_.erase(dropped.tag);
        if (auto it = files_.find(dropped.key); it != files_.end() && it->second.hash == dropped.hash)
            it->second.background.reset();
    }
    for (const RasterRequest& request : requests) {
        // Photos are made when shown, on their own worker.
        if (!request.texture || request.texture->file.empty() || request.texture->photo) continue;
        const Want want = Desired(request.pixelWidth, request.pixelHeight, request.tint);
        // A request seen before is skipped without looking its file up: the same few hundred
        // come every time. (A texture freed and another made at its address only misses a turn.)
        std::uint64_t seen = MixSeen(reinterpret_cast<std::uintptr_t>(request.texture), want);
        if (Repainted(request.repaint))
            seen = (seen ^ RasterDiskCache::Hash(request.repaint->Key())) * 1099511628211ull;
        if (aheadSeen_.count(seen)) continue;
        std::string key;
        FileEntry* plain = nullptr;
        FileEntry* entry = Entry(*request.texture, request.repaint, key, plain);
        if (!entry || !entry->svg || Exact(*entry, want)) {
            aheadSeen_.insert(seen);
            continue;
        }
        // One picture in the background at a time: the rest come in later calls.
        if (entry->background) continue;
        aheadSeen_.insert(seen);
        MakeInBackground(KeyOf(key, *request.texture), *entry, want, true, seen);
    }
}

const RasterTexture* TextureCache::Get(const engine::Texture& texture, float pixelWidth, float pixelHeight,
                                       std::uint32_t tint, const engine::Repaint* repaint, const engine::Node* node) {
    if (texture.file.empty()) {
        Warn("\x01" + texture.path, "Picture " + engine::Quoted(texture.path) + " has no file to draw");
        return nullptr;
    }
    if (texture.photo) return photos_->Get(texture, pixelWidth, pixelHeight);
    std::string key;
    FileEntry* plain = nullptr;
    FileEntry* entry = Entry(texture, repaint, key, plain);
    if (!entry) return nullptr;
    if (!entry->svg) {
        if (entry->rasters.empty()) return nullptr;
        entry->rasters.front().lastUsed = frame_;
        return &entry->rasters.front().picture;
    }

    const Want want = Desired(pixelWidth, pixelHeight, tint);
    if (Raster* exact = Exact(*entry, want)) {
        exact->lastUsed = frame_;
        if (entry != plain)
            plain->lastRepaint = key;
        else if (!plain->lastRepaint.empty())
            plain->lastRepaint.clear();
        return &exact->picture;
    }
    // On its way to rest under a scale tween: the sizes it passes through are not worth making.
    const Want rest = exact_ ? want : Resting(want, pixelWidth, pixelHeight, node);
    const bool moving = !(rest == want);
    if (MustRasteriseNow(*entry, want)) {
        if (entry != plain && !exact_) return StandIn(texture, key, *entry, *plain, want, pixelWidth, pixelHeight);
        std::vector<Job> jobs;
        const Want make = FirstSize(*entry, rest.width >= want.width && rest.height >= want.height ? rest : want);
        const std::string name = KeyOf(key, texture);
        jobs.emplace_back(entry, name, texture.path, make);
        Run(jobs);
        Finish(jobs);
        // Finish forgets a picture that cannot be rasterised, entry and all.
        auto it = files_.find(name);
        if (it == files_.end()) return nullptr;
        entry = &it->second;
        Raster* fresh = Exact(it->second, make);
        if (!fresh) return nullptr;
        if (!(make == want)) {
            fresh->lastUsed = frame_;
            Evict();
            return Get(texture, pixelWidth, pixelHeight, tint, repaint, node);  // a stand-in now
        }
        fresh->lastUsed = frame_;
        SDL_Texture* kept = fresh->picture.texture;
        Evict();  // never takes a raster used in this frame, so the fresh one stays
        for (Raster& raster : it->second.rasters)
            if (raster.picture.texture == kept) return &raster.picture;
        return nullptr;
    }

    // Another size stands in while this one is new; it is made in the background once it has
    // held, or at once when the stand-in is far off.
    if (moving) {
        // Growing into place: drawn from its resting raster, made in the background if it has none
        // yet. Shrinking (or past its rest, bouncing back): from the closest it has.
        const bool growing = rest.width >= want.width && rest.height >= want.height;
        Raster* atRest = growing ? Exact(*entry, rest) : nullptr;
        Raster* best = atRest ? atRest : Closest(*entry, want);
        ++standIns_;
        if (growing && !atRest && !entry->background && background_) {
            MakeInBackground(KeyOf(key, texture), *entry, rest, false);
        }
        best->lastUsed = frame_;
        return &best->picture;
    }
    Raster* best = Closest(*entry, want);
    ++standIns_;
    const bool settled = Settled(*entry, want);
    // Shrinking looks well enough until the size holds; only one stretched far is waited for.
    const bool poor =
        best->picture.width * kPoorStandIn < want.width || best->picture.height * kPoorStandIn < want.height;
    if ((settled || poor) && !entry->background && background_) {
        MakeInBackground(KeyOf(key, texture), *entry, want, false);
    }
    best->lastUsed = frame_;
    return &best->picture;
}

void TextureCache::SetBudgets(std::size_t textureBytes, std::uintmax_t diskBytes, double screens) {
    budgetBytes_ = textureBytes;
    windowPixels_ = screens * 1920.0 * 1080.0;
    if (background_) background_->SetAllowanceScale(screens);
    if (disk_) disk_->SetBudget(diskBytes);
    Evict();
}

void TextureCache::Evict() {
    while (bytes_ > budgetBytes_) {
        FileEntry* oldestEntry = nullptr;
        std::size_t oldestIndex = 0;
        // What this frame and the one before drew stays: the next frame draws it again.
        std::uint64_t oldest = frame_ > 0 ? frame_ - 1 : 0;
        for (auto& [file, entry] : files_)
            for (std::size_t i = 0; i < entry.rasters.size(); ++i)
                if (entry.rasters[i].lastUsed < oldest)
                    oldest = entry.rasters[i].lastUsed, oldestEntry = &entry, oldestIndex = i;
        if (!oldestEntry) return;  // everything left is in use
        Release(oldestEntry->rasters[oldestIndex]);
        oldestEntry->rasters.erase(oldestEntry->rasters.begin() + static_cast<std::ptrdiff_t>(oldestIndex));
    }
}

}  // namespace platform
