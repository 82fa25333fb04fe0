#pragma once
// One raster of an SVG, made with SDL_image in horizontal strips: each strip is the same SVG
// showing only its band of the canvas, so strips can be rasterised on several threads at once or
// one a frame on a background thread. The result is in the format the software renderer copies
// fastest: XRGB (RGB888) when every pixel is opaque, else ARGB8888.
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdl/SvgViewBox.h"

struct SDL_Surface;

namespace platform {

// Whether every pixel of a 32-bit surface with alpha is fully opaque.
bool IsOpaque(SDL_Surface* surface);
// The surface in the renderer's preferred format for its opacity; frees `surface`. Null on failure.
SDL_Surface* ToTextureFormat(SDL_Surface* surface, bool opaque);

class SvgRasterJob {
public:
    // `canvas` is the part of the picture to stretch over width x height; without one the
    // picture keeps its own aspect at `width` (one strip). A picture larger than pixelsPerStrip
    // is cut into strips of about that many pixels, at most `maxStrips` of them.
    SvgRasterJob(std::shared_ptr<const std::string> svg, std::optional<SvgViewBox> canvas, int width, int height,
                 long pixelsPerStrip, int maxStrips);
    ~SvgRasterJob();
    SvgRasterJob(SvgRasterJob&&) noexcept;
    SvgRasterJob& operator=(SvgRasterJob&&) = delete;

    std::size_t strips() const { return strips_.size(); }
    long StripPixels(std::size_t i) const;
    // Safe to call for different strips on different threads at once.
    void RasteriseStrip(std::size_t i);
    // The whole raster once every strip is rasterised (opacity in `opaque`); null when a strip
    // failed. Owned by the caller; the strips are freed.
    SDL_Surface* Assemble(bool& opaque);

    int width() const { return width_; }
    int height() const { return height_; }

private:
    struct Strip {
        int row = 0, rows = 0;  // the rows of the whole raster it fills
        int cut = 0;            // rows it is rasterised with: one more, but for the last
        SDL_Surface* surface = nullptr;
    };
    std::shared_ptr<const std::string> svg_;
    std::optional<SvgViewBox> canvas_;
    int width_ = 0, height_ = 0;
    std::vector<Strip> strips_;
};

}  // namespace platform
