#pragma once
// Works out which parts of the screen a frame must repaint when the target keeps the previous
// frame's pixels (SDL's software renderer does, on a window and on a surface). Each drawn thing
// is described by a key that stays the same from frame to frame, a hash of how it looks and the
// pixels it may touch; whatever appeared, vanished, moved or changed its look is repainted, old
// place and new; a thing that changed its place in the drawing order is repainted where it was and
// where it is. A frame with a key twice, or that would repaint most of the screen anyway, is
// repainted whole.
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace platform {

// Half-open pixel box: x0 <= x < x1, y0 <= y < y1.
struct PixelBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;

    bool empty() const { return x1 <= x0 || y1 <= y0; }
    long long area() const { return empty() ? 0 : static_cast<long long>(x1 - x0) * (y1 - y0); }
    bool Intersects(const PixelBox& o) const {
        return !empty() && !o.empty() && x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1;
    }
    bool Contains(const PixelBox& o) const {
        return o.empty() || (x0 <= o.x0 && y0 <= o.y0 && o.x1 <= x1 && o.y1 <= y1);
    }
    PixelBox United(const PixelBox& o) const;
    PixelBox Clipped(const PixelBox& o) const;
    friend bool operator==(const PixelBox&, const PixelBox&) = default;
};

struct DrawnThing {
    const void* key = nullptr;  // the same thing has the same key in every frame
    std::uint64_t look = 0;     // changes whenever its pixels would
    PixelBox bounds;            // every pixel it may touch
    // Whether drawing it cut by a clip box gives exactly the pixels of drawing it whole inside
    // that box (plain 1:1 copies do; scaled copies and triangles may sample differently, so a
    // repainted box that touches one grows to hold all of it).
    bool clipExact = true;
};

class DamageTracker {
public:
    // More boxes than this are merged: every box costs a pass over the things it touches.
    static constexpr std::size_t kMaxBoxes = 6;
    // Beyond this many changed places, pairing them up costs more than it saves: they become
    // one box around them all. A particle is a place of its own, old and new.
    static constexpr std::size_t kMaxPlaces = 256;
    // Repainting more than this share of the screen in pieces costs more than repainting it whole.
    static constexpr double kWholeShare = 0.6;

    // This frame's things in draw order, on a screen of `screen`. Afterwards whole() tells
    // whether all must be repainted, else boxes() lists the parts (none: nothing changed).
    void Update(const std::vector<DrawnThing>& things, PixelBox screen);
    // The next Update repaints everything (the target lost its pixels, or they are unknown).
    void Invalidate() { valid_ = false; }

    bool whole() const { return whole_; }
    const std::vector<PixelBox>& boxes() const { return boxes_; }

private:
    bool Compare(const std::vector<DrawnThing>& things);
    void Merge();
    void GrowOverInexact(const std::vector<DrawnThing>& things);

    std::vector<DrawnThing> previous_;
    std::unordered_map<const void*, std::size_t> previousIndex_;
    std::vector<PixelBox> boxes_;
    PixelBox screen_;
    bool valid_ = false;
    bool whole_ = true;
};

}  // namespace platform
