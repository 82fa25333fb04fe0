#include "platform/sdl/PhotoThumbnails.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <limits>

#include "engine/services/Log.h"
#include "platform/sdl/SvgRaster.h"

namespace platform {
namespace {

std::size_t BytesOf(const RasterTexture& picture) {
    return static_cast<std::size_t>(picture.width) * picture.height * 4;
}

double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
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
    job_.reset();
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

PhotoThumbnails::Done PhotoThumbnails::Finished(const Request& request, PhotoDecode& decode) {
    Done done;
    done.key = request.key;
    done.size = request.size;
    done.surface = decode.Take(done.opaque);
    done.problem = decode.problem();
    return done;
}

void PhotoThumbnails::Work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        if (stopping_) return;
        if (!job_ && queue_.empty()) {
            rushed_ = false;
            idle_.notify_all();
            wake_.wait(lock);
            continue;
        }
        if (!rushed_ && allowanceMs_ <= 0) {
            wake_.wait(lock);  // for the next frame's allowance
            continue;
        }
        if (!job_) {
            // The photo asked for in the latest frame, and of those the one asked for first.
            const auto next = std::min_element(queue_.begin(), queue_.end(), [](const Request& a, const Request& b) {
                return a.asked != b.asked ? a.asked > b.asked : a.order < b.order;
            });
            job_ = Job{*next, std::make_unique<PhotoDecode>(next->key, next->size.width, next->size.height)};
            queue_.erase(next);
        }
        busy_ = true;
        lock.unlock();
        const double before = ThreadCpuMs();
        const bool finished = job_->decode->Step();
        const double spent = ThreadCpuMs() - before;
        lock.lock();
        busy_ = false;
        allowanceMs_ -= spent;
        if (finished && job_) {
            done_.push_back(Finished(job_->request, *job_->decode));
            job_.reset();
        }
    }
}

void PhotoThumbnails::WaitForWorker() {
    std::unique_lock lock(mutex_);
    if (!thread_.joinable()) return;
    rushed_ = true;
    wake_.notify_all();
    idle_.wait(lock, [this] { return queue_.empty() && !job_ && !busy_; });
}

void PhotoThumbnails::Ask(const std::string& key, Size size) {
    std::vector<Size>& sizes = pending_[key];
    const bool known = std::find(sizes.begin(), sizes.end(), size) != sizes.end();
    std::lock_guard lock(mutex_);
    if (known) {
        for (Request& request : queue_)
            if (request.key == key && request.size == size) request.asked = frame_;
        if (job_ && job_->request.key == key && job_->request.size == size) job_->request.asked = frame_;
        return;
    }
    sizes.push_back(size);
    queue_.push_back({key, size, frame_, ++asks_});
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
        // A step that overran is paid for from this frame's share.
        allowanceMs_ = std::min(allowanceMs_ + kWorkPerFrameMs, kWorkPerFrameMs);
        done.swap(done_);
        const auto stale = [&](const Request& request) {
            if (request.asked + kForgetFrames >= frame_) return false;
            std::vector<Size>& sizes = pending_[request.key];
            std::erase(sizes, request.size);
            if (sizes.empty()) pending_.erase(request.key);
            return true;
        };
        std::erase_if(queue_, stale);
        // A photo in hand that nobody looks at any more is dropped between its steps.
        if (job_ && !busy_ && stale(job_->request)) job_.reset();
    }
    wake_.notify_all();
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
        PhotoDecode decode(key, want.width, want.height);
        decode.Finish();
        Done done = Finished({key, want, frame_, ++asks_}, decode);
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
        const double distance = std::abs(std::log(double(thumb.picture.width) / want.width)) +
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
