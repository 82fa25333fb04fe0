#include "platform/sdl/RasterWorker.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <iterator>

#include "platform/sdl/RasterDiskCache.h"

namespace platform {

RasterWorker::RasterWorker(RasterDiskCache* disk, long diskAbovePixels, long pixelsPerFrame)
    : disk_(disk),
      diskAbovePixels_(diskAbovePixels),
      basePixelsPerFrame_(std::max(1L, pixelsPerFrame)),
      pixelsPerFrame_(basePixelsPerFrame_),
      thread_([this] { Work(); }) {}

RasterWorker::~RasterWorker() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
    for (Done& done : done_)
        if (done.surface) SDL_FreeSurface(done.surface);
}

bool RasterWorker::CanWork() const {
    if (stopping_) return true;
    if (queue_.empty()) return false;
    // Reading a raster back costs little: it needs no allowance.
    const Request& front = queue_.front();
    return (front.ahead ? aheadAllowance_ : allowance_) > 0 || (disk_ && !front.diskTried);
}

void RasterWorker::Submit(Request request) {
    {
        std::lock_guard lock(mutex_);
        if (queue_.empty()) nextStrip_ = 0;
        // Before the pictures made ahead, but never before the one in hand.
        auto at = queue_.end();
        if (!request.ahead)
            while (at != queue_.begin() && std::prev(at) != queue_.begin() && std::prev(at)->ahead) --at;
        queue_.insert(at, std::move(request));
    }
    wake_.notify_one();
}

void RasterWorker::SetAllowanceScale(double scale) {
    scale = std::clamp(scale, 1.0, 16.0);
    std::lock_guard lock(mutex_);
    pixelsPerFrame_ = std::lround(double(basePixelsPerFrame_) * scale);
    aheadPixelsPerFrame_ = std::lround(double(kAheadPixelsPerFrame) * scale);
}

long RasterWorker::PixelsPerStrip(bool ahead) const {
    std::lock_guard lock(mutex_);
    return ahead ? aheadPixelsPerFrame_ : pixelsPerFrame_;
}

std::vector<RasterWorker::Request> RasterWorker::DropAhead() {
    std::vector<Request> dropped;
    std::lock_guard lock(mutex_);
    if (queue_.empty()) return dropped;
    // The front request is in hand once a strip of it was made or its disk copy looked for.
    const bool frontBegun = busy_ || nextStrip_ > 0 || queue_.front().diskTried;
    for (auto it = frontBegun ? std::next(queue_.begin()) : queue_.begin(); it != queue_.end();)
        if (it->ahead) {
            dropped.push_back(std::move(*it));
            it = queue_.erase(it);
        } else {
            ++it;
        }
    return dropped;
}

void RasterWorker::Tick() {
    bool work = false;
    {
        std::lock_guard lock(mutex_);
        allowance_ = std::min(allowance_ + pixelsPerFrame_, pixelsPerFrame_);
        aheadAllowance_ = std::min(aheadAllowance_ + aheadPixelsPerFrame_, aheadPixelsPerFrame_);
        work = !queue_.empty();
    }
    // An idle worker is left asleep: waking it every frame would cost a thread switch or two.
    if (work) wake_.notify_one();
}

std::vector<RasterWorker::Done> RasterWorker::TakeDone() {
    std::lock_guard lock(mutex_);
    std::vector<Done> done;
    done.swap(done_);
    return done;
}

// Also returns with requests left over when the allowance is spent; pending() tells the two cases
// apart.
void RasterWorker::WaitUntilWaiting() {
    std::unique_lock lock(mutex_);
    waiting_.wait(lock, [this] { return !busy_ && !CanWork(); });
}

std::size_t RasterWorker::pending() const {
    std::lock_guard lock(mutex_);
    return queue_.size();
}

void RasterWorker::Work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        if (!CanWork()) waiting_.notify_all();
        wake_.wait(lock, [this] { return CanWork(); });
        if (stopping_) return;
        Request& front = queue_.front();
        busy_ = true;
        Done done{front.key, front.hash, front.job.width(), front.job.height(), front.tint, front.ahead};
        if (disk_ && !front.diskTried) {
            front.diskTried = true;
            lock.unlock();
            // What is made ahead only has to be on disk; what a frame waits for is read back.
            if (front.ahead)
                done.stored = disk_->Find(done.hash, done.width, done.height).has_value();
            else
                done.surface = disk_->Load(done.hash, done.width, done.height, done.opaque);
            if (done.surface && !done.opaque)
                done.opaqueBox =
                    OpaqueInterior(done.surface->pixels, done.surface->w, done.surface->h, done.surface->pitch);
            lock.lock();
            done.fromDisk = done.surface != nullptr || done.stored;
        } else {
            const std::size_t strip = nextStrip_++;
            lock.unlock();
            front.job.RasteriseStrip(strip);
            if (strip + 1 == front.job.strips()) {
                done.surface = front.job.Assemble(done.opaque);
                // Not for a picture made ahead: its few strips a frame would end in one long scan.
                if (done.surface && !done.opaque && !front.ahead)
                    done.opaqueBox =
                        OpaqueInterior(done.surface->pixels, done.surface->w, done.surface->h, done.surface->pitch);
                // Written here rather than queued, so no second copy waits in memory.
                if (done.surface && disk_ && long(done.surface->w) * done.surface->h >= diskAbovePixels_)
                    disk_->Save(done.hash, done.surface, done.opaque);
            }
            lock.lock();
            (front.ahead ? aheadAllowance_ : allowance_) -= front.job.StripPixels(strip);
            if (strip + 1 < front.job.strips()) {
                busy_ = false;
                continue;
            }
        }
        busy_ = false;
        if (done.fromDisk || nextStrip_ == front.job.strips()) {
            done_.push_back(std::move(done));
            queue_.pop_front();
            nextStrip_ = 0;
        }
    }
}

}  // namespace platform
