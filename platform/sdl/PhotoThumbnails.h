#pragma once
// Photos (engine::Texture::photo) as textures of one renderer, never decoded or scaled in a
// frame: a photo asked for at a size is read, decoded and scaled to that size on a worker thread
// of its own (what was asked for last goes first) and is drawn from the frame after it is made;
// until then the nearest size made of it stands in, or nothing is drawn. In exact mode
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
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/services/Resources.h"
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

    PhotoThumbnails(SDL_Renderer* renderer, engine::Logger& log, std::size_t budgetBytes, bool exact);
    ~PhotoThumbnails();  // drops what is queued, waits for the photo in hand
    PhotoThumbnails(const PhotoThumbnails&) = delete;
    PhotoThumbnails& operator=(const PhotoThumbnails&) = delete;

    // Takes in the thumbnails made since the last frame and forgets requests gone stale.
    void BeginFrame();
    // The photo's thumbnail for pixelWidth x pixelHeight screen pixels, or the nearest size made
    // of it, or null while none is. The pointer is good until the next call.
    const RasterTexture* Get(const engine::Texture& photo, float pixelWidth, float pixelHeight);
    // Blocks until nothing is queued or in hand (tests).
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
    };
    struct Done {
        std::string key;
        Size size;
        SDL_Surface* surface = nullptr;  // ARGB8888 (XRGB when opaque); null when it failed
        bool opaque = false;
        std::string problem;
    };

    // Reads, decodes and scales a photo; safe on any thread.
    static Done Make(const Request& request);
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
    std::unordered_map<std::string, std::vector<Thumb>> thumbs_;
    std::unordered_set<std::string> failed_;
    std::unordered_map<std::string, std::vector<Size>> pending_;  // asked of the worker, not yet taken in

    std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::vector<Request> queue_;
    std::vector<Done> done_;
    bool busy_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace platform
