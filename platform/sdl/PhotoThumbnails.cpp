#include "platform/sdl/PhotoThumbnails.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/services/Log.h"
#include "platform/desktop/AtomicFile.h"
#include "platform/desktop/PngFile.h"
#include "platform/sdl/SvgRaster.h"

namespace platform {
namespace {

std::size_t BytesOf(const RasterTexture& picture) {
    return static_cast<std::size_t>(picture.width) * picture.height * 4;
}

// A surface scaled to width x height with SDL's bilinear stretch; halving first while the photo is
// twice the size or more, so every source pixel counts (a single stretch would skip most of them).
SDL_Surface* Scaled(SDL_Surface* source, int width, int height) {
    SDL_Surface* current = source;
    auto step = [&](int w, int h) {
        SDL_Surface* next = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (next && SDL_SoftStretchLinear(current, nullptr, next, nullptr) != 0) {
            SDL_FreeSurface(next);
            next = nullptr;
        }
        if (current != source) SDL_FreeSurface(current);
        current = next;
    };
    while (current && current->w >= 2 * width && current->h >= 2 * height) step(current->w / 2, current->h / 2);
    if (current && (current->w != width || current->h != height)) step(width, height);
    return current == source ? nullptr : current;
}

}  // namespace

PhotoThumbnails::PhotoThumbnails(SDL_Renderer* renderer, engine::Logger& log, std::size_t budgetBytes, bool exact)
    : renderer_(renderer), log_(log), budgetBytes_(budgetBytes), exact_(exact) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer_, &info) == 0 && info.max_texture_width > 0 && info.max_texture_height > 0)
        maxTextureSize_ = std::min({maxTextureSize_, info.max_texture_width, info.max_texture_height});
}

PhotoThumbnails::~PhotoThumbnails() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        queue_.clear();
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
    for (Done& done : done_)
        if (done.surface) SDL_FreeSurface(done.surface);
    Clear();
}

void PhotoThumbnails::Clear() {
    for (auto& [key, thumbs] : thumbs_)
        for (Thumb& thumb : thumbs) SDL_DestroyTexture(thumb.picture.texture);
    thumbs_.clear();
    bytes_ = 0;
}

PhotoThumbnails::Size PhotoThumbnails::Desired(float pixelWidth, float pixelHeight) const {
    // Float noise must not turn an exact 880 into an 881-pixel thumbnail drawn a hair smaller.
    double width = std::max(1.0, std::ceil(pixelWidth - 0.01));
    double height = std::max(1.0, std::ceil(pixelHeight - 0.01));
    const double over = std::max(width, height) / maxTextureSize_;
    if (over > 1) width = std::max(1.0, std::floor(width / over)), height = std::max(1.0, std::floor(height / over));
    return {static_cast<int>(width), static_cast<int>(height)};
}

PhotoThumbnails::Done PhotoThumbnails::Make(const Request& request) {
    Done done;
    done.key = request.key;
    done.size = request.size;
    // Read whole first, within the size limit, and judged from its bytes, so a file swapped for
    // a larger one since the album listed it is still never decoded.
    ReadResult read = ReadWholeFile(request.key, kMaxPhotoBytes + 1);
    if (read.status != ReadStatus::Ok) {
        done.problem = read.status == ReadStatus::Missing ? "missing" : read.error;
        return done;
    }
    if (const PngFileCheck check = CheckPngBytes(read.bytes); !check.ok) {
        done.problem = check.problem;
        return done;
    }
    SDL_Surface* decoded =
        IMG_LoadTyped_RW(SDL_RWFromConstMem(read.bytes.data(), static_cast<int>(read.bytes.size())), 1, "PNG");
    if (!decoded) {
        done.problem = std::string("does not decode (") + IMG_GetError() + ")";
        return done;
    }
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(decoded);
    read.bytes = {};
    SDL_Surface* scaled = argb ? Scaled(argb, request.size.width, request.size.height) : nullptr;
    if (scaled || (argb && argb->w == request.size.width && argb->h == request.size.height)) {
        done.surface = scaled ? scaled : argb;
        done.opaque = IsOpaque(done.surface);
    } else {
        done.problem = "cannot be scaled (no memory)";
    }
    if (argb && argb != done.surface) SDL_FreeSurface(argb);
    return done;
}

void PhotoThumbnails::Work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        if (queue_.empty()) idle_.notify_all();
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (stopping_) return;
        // The photo asked for last is the one on screen now.
        const auto next = std::max_element(queue_.begin(), queue_.end(),
                                           [](const Request& a, const Request& b) { return a.asked < b.asked; });
        const Request request = *next;
        queue_.erase(next);
        busy_ = true;
        lock.unlock();
        Done done = Make(request);
        lock.lock();
        busy_ = false;
        done_.push_back(std::move(done));
    }
}

void PhotoThumbnails::WaitForWorker() {
    std::unique_lock lock(mutex_);
    if (!thread_.joinable()) return;
    idle_.wait(lock, [this] { return queue_.empty() && !busy_; });
}

void PhotoThumbnails::Ask(const std::string& key, Size size) {
    std::vector<Size>& sizes = pending_[key];
    const bool known = std::find(sizes.begin(), sizes.end(), size) != sizes.end();
    std::lock_guard lock(mutex_);
    if (known) {
        for (Request& request : queue_)
            if (request.key == key && request.size == size) request.asked = frame_;
        return;
    }
    sizes.push_back(size);
    queue_.push_back({key, size, frame_});
    if (!thread_.joinable()) thread_ = std::thread([this] { Work(); });
    wake_.notify_one();
}

void PhotoThumbnails::Keep(Done& done) {
    std::vector<Size>& sizes = pending_[done.key];
    std::erase(sizes, done.size);
    if (sizes.empty()) pending_.erase(done.key);
    if (!done.surface) {
        if (failed_.insert(done.key).second) log_.Warning("Photo " + done.key + " is not shown: " + done.problem);
        if (auto it = thumbs_.find(done.key); it != thumbs_.end()) {
            for (Thumb& thumb : it->second) {
                bytes_ -= BytesOf(thumb.picture);
                SDL_DestroyTexture(thumb.picture.texture);
            }
            thumbs_.erase(it);
        }
        return;
    }
    SDL_Texture* texture = SDL_CreateTexture(renderer_, RasterTextureFormat(done.opaque), SDL_TEXTUREACCESS_STATIC,
                                             done.surface->w, done.surface->h);
    if (texture && SDL_UpdateTexture(texture, nullptr, done.surface->pixels, done.surface->pitch) == 0) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
        thumbs_[done.key].push_back({{texture, done.surface->w, done.surface->h, done.opaque}, frame_});
        bytes_ += BytesOf(thumbs_[done.key].back().picture);
        ++made_;
    } else if (texture) {
        SDL_DestroyTexture(texture);
    }
    SDL_FreeSurface(done.surface);
    done.surface = nullptr;
}

void PhotoThumbnails::BeginFrame() {
    ++frame_;
    std::vector<Done> done;
    {
        std::lock_guard lock(mutex_);
        done.swap(done_);
        std::erase_if(queue_, [&](const Request& request) {
            if (request.asked + kForgetFrames >= frame_) return false;
            std::vector<Size>& sizes = pending_[request.key];
            std::erase(sizes, request.size);
            if (sizes.empty()) pending_.erase(request.key);
            return true;
        });
    }
    for (Done& d : done) Keep(d);
    if (!done.empty()) Evict();
}

const RasterTexture* PhotoThumbnails::Get(const engine::Texture& photo, float pixelWidth, float pixelHeight) {
    const std::string key = photo.file.string();
    if (failed_.count(key)) return nullptr;
    const Size want = Desired(pixelWidth, pixelHeight);
    auto it = thumbs_.find(key);
    if (it != thumbs_.end())
        for (Thumb& thumb : it->second)
            if (thumb.picture.width == want.width && thumb.picture.height == want.height) {
                thumb.lastUsed = frame_;
                return &thumb.picture;
            }
    if (exact_) {
        Done done = Make({key, want, frame_});
        pending_[key].push_back(want);  // Keep takes it off again
        Keep(done);
        Evict();
        it = thumbs_.find(key);
        if (it == thumbs_.end() || it->second.empty()) return nullptr;
        it->second.back().lastUsed = frame_;
        return &it->second.back().picture;
    }
    Ask(key, want);
    if (it == thumbs_.end() || it->second.empty()) return nullptr;
    // The size nearest to the one wanted stands in, stretched.
    Thumb* best = nullptr;
    double bestDistance = std::numeric_limits<double>::infinity();
    for (Thumb& thumb : it->second) {
        const double distance =
            std::abs(std::log(double(thumb.picture.width) / want.width)) +
            std::abs(std::log(double(thumb.picture.height) / want.height));
        if (distance < bestDistance) bestDistance = distance, best = &thumb;
    }
    best->lastUsed = frame_;
    return &best->picture;
}

void PhotoThumbnails::Evict() {
    while (bytes_ > budgetBytes_) {
        std::vector<Thumb>* oldestList = nullptr;
        std::size_t oldestIndex = 0;
        std::uint64_t oldest = frame_;
        for (auto& [key, thumbs] : thumbs_)
            for (std::size_t i = 0; i < thumbs.size(); ++i)
                if (thumbs[i].lastUsed < oldest) oldest = thumbs[i].lastUsed, oldestList = &thumbs, oldestIndex = i;
        if (!oldestList) return;  // everything left is drawn in this frame
        bytes_ -= BytesOf((*oldestList)[oldestIndex].picture);
        SDL_DestroyTexture((*oldestList)[oldestIndex].picture.texture);
        oldestList->erase(oldestList->begin() + static_cast<std::ptrdiff_t>(oldestIndex));
    }
}

}  // namespace platform
