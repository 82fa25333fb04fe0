#pragma once
// One raster of an SVG, made with SDL_image in horizontal strips: each strip is the same SVG
// showing only its band of the canvas, so strips can be rasterised on several threads at once or
// one a frame on a background thread. Each strip is pasted into the whole raster as soon as it is
// made, so at most the whole and the strips in hand are ever held. The result is ARGB8888; when
// every pixel is opaque its bytes are also valid XRGB (RGB888), the format the software renderer
// copies fastest, which is what RasterTextureFormat picks.
//
// A job may lay a print over the picture (engine::Repaint): each strip is then rasterised a
// second time from the picture's mask (SvgColourMask), and the print's tile, rasterised once at
// the picture's scale, takes the place of the printed colour as far as the mask shows it: what
// is drawn over it, even half clear (a highlight), stays over the print. Alpha is the picture's.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdl/SvgViewBox.h"

struct SDL_Surface;

namespace platform {

// Whether every pixel of a 32-bit surface with alpha is fully opaque.
bool IsOpaque(SDL_Surface* surface);
// The texture format for a raster's ARGB8888 (or RGB888) bytes.
std::uint32_t RasterTextureFormat(bool opaque);

// The print of a repainted picture: its mask, and the tile repeated over it.
struct PrintLayer {
    std::shared_ptr<const std::string> mask;  // the picture's SVG, white where printed, black elsewhere
    std::shared_ptr<const std::string> tile;  // the tile's SVG, in the print's colours
    std::uint32_t colour = 0;                 // 0xRRGGBB: the printed parts' colour in the picture drawn
    double tileWidth = 0, tileHeight = 0;     // in the picture's canvas units
    double offsetX = 0, offsetY = 0;          // a tile's top-left corner, in canvas units
};

class SvgRasterJob {
public:
    // `canvas` is the part of the picture to stretch over width x height; without one the
    // picture keeps its own aspect at `width` (one strip). A picture larger than pixelsPerStrip
    // is cut into strips of about that many pixels, at most `maxStrips` of them.
    SvgRasterJob(std::shared_ptr<const std::string> svg, std::optional<SvgViewBox> canvas, int width, int height,
                 long pixelsPerStrip, int maxStrips, std::shared_ptr<const PrintLayer> print = nullptr);
    ~SvgRasterJob();
    SvgRasterJob(SvgRasterJob&&) noexcept;
    SvgRasterJob& operator=(SvgRasterJob&&) = delete;

    std::size_t strips() const { return strips_.size(); }
    long StripPixels(std::size_t i) const;
    // Makes the whole raster's surface (and a print's tile), before strips are rasterised in
    // parallel; false when there is no memory for it. Rasterising the first strip does it too.
    bool Begin();
    // Safe to call for different strips on different threads at once, after Begin.
    void RasteriseStrip(std::size_t i);
    // The whole raster (ARGB8888) once every strip is rasterised, with its opacity; null when a
    // strip failed. Owned by the caller.
    SDL_Surface* Assemble(bool& opaque);

    int width() const { return width_; }
    int height() const { return height_; }

private:
    struct Strip {
        int row = 0, rows = 0;  // the rows of the whole raster it fills
        int cut = 0;            // rows it is rasterised with: one more, but for the last
        bool made = false, opaque = false;
        SDL_Surface* surface = nullptr;  // a single strip is kept whole
    };
    std::shared_ptr<const std::string> svg_;
    std::optional<SvgViewBox> canvas_;
    int width_ = 0, height_ = 0;
    // Blends the print into `rows` rows of ARGB pixels that start at raster row `row`.
    void LayPrint(std::uint32_t* pixels, int pitch, int row, int rows, const std::string& maskSvg, int maskRows);
    std::vector<Strip> strips_;
    SDL_Surface* whole_ = nullptr;
    std::shared_ptr<const PrintLayer> print_;
    std::vector<std::uint32_t> tile_;  // ARGB, tileW_ x tileH_
    int tileW_ = 0, tileH_ = 0;
    bool begun_ = false;
};

}  // namespace platform
