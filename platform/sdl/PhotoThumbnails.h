#pragma once
// Photos (engine::Texture::photo) as textures of one renderer, never decoded or scaled in a
// frame: a photo asked for at a size is read, decoded and scaled to that size on a worker thread
// of its own (PhotoDecode; what was asked for in the latest frame goes first, and of that what
// was asked for first) and is drawn from the frame after it is made; until then the nearest size
// made of it stands in, or nothing is drawn. The worker works in small steps, at most about
// kWorkPerFrameMs of its time a frame (a longer step is paid for by the next frames), so that on
// a machine with few cores it never takes much of a frame's: a photo of the window's size takes
// a few tenths of a second to come. In exact mode
// (screenshots) a size is made at once instead. Thumbnails are kept in a least-recently-used cache
// bounded by bytes that never drops what the current frame draws; a size nobody asked for in
// kForgetFrames frames (a page turned past) is dropped before it is made. A file that is not a
// whole PNG within the limits of PngFile.h, or does not decode, is warned about once and draws
// nothing. The worker starts with the first photo asked for, so a game that never opens its
// album never runs it.
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/services/Resources.h"
#include "platform/sdl/PhotoDecode.h"
#include "platform/sdl/TextureCache.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace engine {
class Logger;
}

namespace platform {

class PhotoThumbnails {
public:
    static constexpr int kForgetFrames = 30;
    // The worker's time a frame, in milliseconds of its thread's CPU.
    static constexpr double kWorkPerFrameMs = 1.5;

    PhotoThumbnails(SDL_Renderer* renderer, engine::Logger& log, std::size_t budgetBytes, bool exact);
    ~PhotoThumbnails();  // drops what is queued, waits for the photo in hand
    PhotoThumbnails(const PhotoThumbnails&) = delete;
    PhotoThumbnails& operator=(const PhotoThumbnails&) = delete;

    // Takes in the thumbnails made since the last frame and forgets requests gone stale.
    void BeginFrame();
    // The photo's thumbnail for pixelWidth x pixelHeight screen pixels, or the nearest size made
    // of it, or null while none is. The pointer is good until the next call.
    const RasterTexture* Get(const engine::Texture& photo, float pixelWidth, float pixelHeight);
    // Blocks until nothing is queued or in hand, the worker working meanwhile without waiting for
    // frames (tests).
    void WaitForWorker();
    void Clear();

    std::uint64_t made() const { return made_; }
    std::size_t bytes() const { return bytes_; }

private:
    struct Size {
        int width = 0, height = 0;
        friend bool operator==(Size, Size) = default;
    };
    struct Thumb {
        RasterTexture picture;
        std::uint64_t lastUsed = 0;
    };
    struct Request {
        std::string key;  // the file, as a string
        Size size;
        std::uint64_t asked = 0;  // the last frame that asked for it
        std::uint64_t order = 0;  // when it was first asked for
    };
    struct Done {
        std::string key;
        Size size;
        SDL_Surface* surface = nullptr;  // ARGB8888 (XRGB when opaque); null when it failed
        bool opaque = false;
        std::string problem;
    };
    struct Job {
        Request request;
        std::unique_ptr<PhotoDecode> decode;
    };

    static Done Finished(const Request& request, PhotoDecode& decode);
    Size Desired(float pixelWidth, float pixelHeight) const;
    void Ask(const std::string& key, Size size);
    void Keep(Done& done);
    void Evict();
    void Work();

    SDL_Renderer* renderer_;
    engine::Logger& log_;
    std::size_t budgetBytes_;
    bool exact_;
    int maxTextureSize_ = 4096;
    std::size_t bytes_ = 0;
    std::uint64_t frame_ = 0;
    std::uint64_t made_ = 0;
    std::uint64_t asks_ = 0;
    std::unordered_map<std::string, std::vector<Thumb>> thumbs_;
    std::unordered_set<std::string> failed_;
    std::unordered_map<std::string, std::vector<Size>> pending_;  // asked of the worker, not yet taken in

    std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::vector<Request> queue_;  // in the order asked
    std::optional<Job> job_;      // the photo in hand, between steps
    std::vector<Done> done_;
    double allowanceMs_ = 0;
    bool busy_ = false;  // a step is under way, outside the lock
    bool rushed_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace platform
