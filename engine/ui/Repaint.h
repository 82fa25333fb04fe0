#pragma once
// A picture drawn in other colours than its own, with a print laid over the parts of one colour:
// how a fabric a child chose shows on a dress. Colours are 0xRRGGBB as they stand in the
// picture's SVG; a renderer swaps them in the SVG before rasterising, all at once (a swap's
// result is never swapped again), and lays the print's tile, repeated, only where the picture
// is painted in `Print::on`: outlines, trims, shades and highlights drawn over those parts keep
// it off them, as does everything outside. A picture that is not an SVG is drawn as it is.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/services/Resources.h"

namespace engine {

struct ColourSwap {
    std::uint32_t from = 0, to = 0;
    friend bool operator==(const ColourSwap&, const ColourSwap&) = default;
};

struct Print {
    std::shared_ptr<const Texture> tile;  // an SVG, repeated across the picture
    std::vector<ColourSwap> swaps;        // of the tile's own colours
    std::uint32_t on = 0;                 // the picture's colour (before its swaps) that takes the print
    float scale = 1;                      // picture canvas units per tile design pixel
    Vec2 offset;                          // a tile's top-left corner, in canvas units
    friend bool operator==(const Print& a, const Print& b) {
        return a.tile == b.tile && a.swaps == b.swaps && a.on == b.on && a.scale == b.scale &&
               a.offset.x == b.offset.x && a.offset.y == b.offset.y;
    }
};

struct Repaint {
    std::vector<ColourSwap> swaps;
    std::optional<Print> print;

    bool empty() const { return swaps.empty() && !(print && print->tile); }
    // A text naming what is drawn: equal for repaints that draw the same, empty for none.
    std::string Key() const;
    friend bool operator==(const Repaint&, const Repaint&) = default;
};

}  // namespace engine
