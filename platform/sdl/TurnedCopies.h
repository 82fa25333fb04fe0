#pragma once
// Small pictures (particles) turned ahead on the software renderer: a turned copy there costs
// several times a plain blend a pixel, so each one is made once into a texture of its own, at
// one of a few sizes and angle steps, and then drawn as a 1:1 blended copy. A child does not see
// a sparkle's size rounded to a step of kSizeRatio or its turn to one of kAngleSteps.
//
// A copy keeps only the box of its pixels that are not clear, which the corners of a turned
// square and a round glow leave much smaller than the turned square.
//
// Entries are kept by the source raster they were made from and dropped, oldest use first, past
// a budget of bytes; one used in the current frame is never dropped (the copy is then turned live).
#include <cstddef>
#include <cstdint>
#include <list>
#include <unordered_map>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace platform {

class TurnedCopies {
public:
    static constexpr int kAngleSteps = 32;
    static constexpr double kSizeRatio = 1.12;

    // A made copy, cut to its pixels that are not clear: `width` x `height` pixels whose top-left
    // corner is (left, top) from the picture's centre. No texture: nothing of it shows.
    struct Copy {
        SDL_Texture* texture = nullptr;
        int left = 0, top = 0, width = 0, height = 0;
    };

    // The renderer is borrowed and must outlive this object.
    TurnedCopies(SDL_Renderer* renderer, std::size_t budgetBytes);
    ~TurnedCopies();
    TurnedCopies(const TurnedCopies&) = delete;
    TurnedCopies& operator=(const TurnedCopies&) = delete;

    // The edge in pixels a picture `size` pixels wide is drawn at, and the step of a turn.
    static int EdgeOf(float size);
    static int StepOf(double turnDeg);
    static double TurnOf(int step) { return 360.0 * step / kAngleSteps; }

    // `source` (the raster of `picture`, any size) as an `edge`-pixel square turned clockwise by
    // TurnOf(step), made now when new; null when it cannot be made (no render targets, budget
    // taken by this frame's copies).
    const Copy* Get(const void* picture, SDL_Texture* source, int edge, int step);
    void BeginFrame() { ++frame_; }
    void SetBudget(std::size_t bytes) { budget_ = bytes; }
    void Clear();
    std::size_t bytes() const { return bytes_; }
    std::size_t size() const { return entries_.size(); }

private:
    struct Key {
        const void* picture;
        SDL_Texture* source;
        int edge, step;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const;
    };
    struct Entry {
        Copy copy;
        std::size_t bytes = 0;
        std::uint64_t usedIn = 0;
        std::list<Key>::iterator age;  // in order of last use, oldest first
    };
    bool Make(const Key& key, Copy& copy);
    // Drops the oldest entries not used this frame until `bytes` more fit; false when they do not.
    bool MakeRoom(std::size_t bytes);

    SDL_Renderer* renderer_;
    std::size_t budget_;
    std::size_t bytes_ = 0;
    std::uint64_t frame_ = 1;
    bool failed_ = false;             // the renderer has no render targets
    SDL_Texture* scratch_ = nullptr;  // the copy is turned here, then its pixels kept in a texture of their own
    int scratchSide_ = 0;
    std::vector<std::uint32_t> pixels_;
    std::unordered_map<Key, Entry, KeyHash> entries_;
    std::list<Key> ages_;
};

}  // namespace platform
