#pragma once
// Rasterises pictures on a background thread of its own, a strip at a time, so a picture whose
// on-screen size settled gets its exact raster without holding up a frame. Each frame allows
// about one strip's worth of pixels (Tick), which keeps the work spread over frames: on a
// machine with one or two cores it would otherwise take the frame's time. Strips are small
// (kPixelsPerStrip, about 2 ms of SDL_image's rasteriser for a detailed picture) in a 1920 x 1080
// window; a larger one, whose pictures have more pixels, allows as many more (SetAllowanceScale).
#include <condition_variable>
#include <cstdint>
#include <list>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/sdl/OpaqueInterior.h"
#include "platform/sdl/SvgRaster.h"

struct SDL_Surface;

namespace platform {

class RasterDiskCache;

class RasterWorker {
public:
    struct Request {
        std::string key;         // the picture, as the texture cache names it
        std::uint64_t hash = 0;  // of its SVG text, for the disk cache
        SvgRasterJob job;
        std::uint32_t tint = 0xFFFFFF;  // passed on to Done: the worker makes untinted rasters
        bool ahead = false;             // a picture not drawn yet: after every other request
        std::uint64_t tag = 0;          // the caller's, for a request dropped
        bool diskTried = false;
    };
    struct Done {
        std::string key;
        std::uint64_t hash = 0;
        int width = 0, height = 0;  // as requested
        std::uint32_t tint = 0xFFFFFF;
        bool ahead = false;
        bool stored = false;             // made ahead and found on disk already: no surface
        SDL_Surface* surface = nullptr;  // in the texture format; null when it failed
        bool opaque = false;
        PixelBox opaqueBox = {};  // of a surface not opaque everywhere (OpaqueInterior), found here
        bool fromDisk = false;
    };

    static constexpr long kPixelsPerStrip = 75'000;
    // Pictures made ahead get a smaller share, in strips of about this many pixels, one a frame.
    static constexpr long kAheadPixelsPerFrame = 25'000;

    // `disk` (optional, must outlive the worker) is read before rasterising and keeps what is
    // rasterised, if it has at least `diskAbovePixels` pixels.
    explicit RasterWorker(RasterDiskCache* disk = nullptr, long diskAbovePixels = 0,
                          long pixelsPerFrame = kPixelsPerStrip);
    ~RasterWorker();  // drops queued work, waits for the strip in hand
    RasterWorker(const RasterWorker&) = delete;
    RasterWorker& operator=(const RasterWorker&) = delete;

    void Submit(Request request);
    // Scales both per-frame allowances (1: a 1920 x 1080 window's), so a larger window's pictures,
    // which have as many more pixels, take as many frames as there.
    void SetAllowanceScale(double scale);
    // Pixels a strip should hold: one frame's allowance, for a picture made ahead or not.
    long PixelsPerStrip(bool ahead) const;
    // Takes back the requests made ahead that are not begun.
    std::vector<Request> DropAhead();
    // A new frame: this many more pixels may be rasterised (debt from a large strip carries).
    void Tick();
    // Finished rasters, oldest first; the caller owns their surfaces.
    std::vector<Done> TakeDone();
    // Blocks until the worker has nothing to do or has used up this frame's allowance.
    void WaitUntilWaiting();
    // Requests queued or in hand.
    std::size_t pending() const;

private:
    void Work();
    bool CanWork() const;

    RasterDiskCache* disk_;
    long diskAbovePixels_;
    long basePixelsPerFrame_;
    long pixelsPerFrame_;
    mutable std::mutex mutex_;
    std::condition_variable wake_, waiting_;
    std::list<Request> queue_;  // the front one is in hand; a list, so it stays put meanwhile
    std::vector<Done> done_;
    long allowance_ = 0;
    long aheadAllowance_ = 0;
    long aheadPixelsPerFrame_ = kAheadPixelsPerFrame;
    std::size_t nextStrip_ = 0;  // of the front request
    bool busy_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace platform
