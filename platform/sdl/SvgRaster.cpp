#include "platform/sdl/SvgRaster.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

// Safe to call from several threads at once: SDL_image's SVG reader keeps no shared state.
SDL_Surface* RasteriseSvg(const std::string& svg, int width, int height) {
    // The stream reads the string's own memory without copying, so the string must outlive it. The
    // loader leaves the stream open, hence the close below.
    SDL_RWops* source = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    if (!source) return nullptr;
    SDL_Surface* surface = IMG_LoadSizedSVG_RW(source, width, height);
    SDL_RWclose(source);
    if (surface && (surface->w <= 0 || surface->h <= 0)) {
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return surface;
}

// A rasterised SVG's pixels as ARGB8888, `rows` rows of `width`; empty when it failed.
std::vector<std::uint32_t> ArgbPixels(SDL_Surface* surface, int width, int rows) {
    std::vector<std::uint32_t> pixels;
    if (!surface || surface->w < width || surface->h < rows) return pixels;
    pixels.resize(std::size_t(width) * std::size_t(rows));
    if (SDL_ConvertPixels(width, rows, surface->format->format, surface->pixels, surface->pitch,
                          SDL_PIXELFORMAT_ARGB8888, pixels.data(), width * 4) != 0)
        pixels.clear();
    return pixels;
}

}  // namespace

bool IsOpaque(SDL_Surface* surface) {
    const SDL_PixelFormat* format = surface->format;
    if (!format->Amask) return true;
    if (format->BytesPerPixel != 4) return false;
    SDL_LockSurface(surface);
    bool opaque = true;
    for (int y = 0; y < surface->h && opaque; ++y) {
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < surface->w; ++x)
            if ((row[x] & format->Amask) != format->Amask) {
                opaque = false;
                break;
            }
    }
    SDL_UnlockSurface(surface);
    return opaque;
}

std::uint32_t RasterTextureFormat(bool opaque) {
    return opaque ? SDL_PIXELFORMAT_RGB888 : SDL_PIXELFORMAT_ARGB8888;
}

SvgRasterJob::SvgRasterJob(std::shared_ptr<const std::string> svg, std::optional<SvgViewBox> canvas, int width,
                           int height, long pixelsPerStrip, int maxStrips, std::shared_ptr<const PrintLayer> print)
    : svg_(std::move(svg)), canvas_(canvas), width_(width), height_(height) {
    // A print needs the canvas to place its tiles on; every strip is then rasterised twice.
    if (canvas_ && print && print->mask && print->tile && print->tileWidth > 0 && print->tileHeight > 0) {
        print_ = std::move(print);
        pixelsPerStrip /= 2;
    }
    const long pixels = long(width) * height;
    pixelsPerStrip = std::max(1L, pixelsPerStrip);
    const int count = canvas_ && pixels > pixelsPerStrip && height >= 64
                          ? static_cast<int>(std::clamp<long>((pixels + pixelsPerStrip - 1) / pixelsPerStrip, 2,
                                                              std::max(2, maxStrips)))
                          : 1;
    const int rows = (height + count - 1) / count;
    for (int row = 0; row < height; row += rows) {
        Strip strip;
        strip.row = row;
        strip.rows = std::min(rows, height - row);
        strip.cut = strip.rows + (row + strip.rows < height ? 1 : 0);
        strips_.push_back(strip);
    }
}

SvgRasterJob::~SvgRasterJob() {
    for (Strip& strip : strips_)
        if (strip.surface) SDL_FreeSurface(strip.surface);
    if (whole_) SDL_FreeSurface(whole_);
}

SvgRasterJob::SvgRasterJob(SvgRasterJob&& other) noexcept
    : svg_(std::move(other.svg_)),
      canvas_(other.canvas_),
      width_(other.width_),
      height_(other.height_),
      strips_(std::move(other.strips_)),
      whole_(other.whole_),
      print_(std::move(other.print_)),
      tile_(std::move(other.tile_)),
      tileW_(other.tileW_),
      tileH_(other.tileH_),
      begun_(other.begun_) {
    other.strips_.clear();
    other.whole_ = nullptr;
}

long SvgRasterJob::StripPixels(std::size_t i) const {
    return long(width_) * strips_[i].rows * (print_ ? 2 : 1);
}

bool SvgRasterJob::Begin() {
    if (strips_.size() > 1 && !whole_)
        whole_ = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_ARGB8888);
    if (print_ && !begun_) {
        // The tile at the picture's own scale, rounded to whole pixels so that it repeats evenly.
        // (At most a few screens' size: a tile is rasterised whole.)
        auto pixels = [](double length) { return static_cast<int>(std::lround(std::clamp(length, 2.0, 4096.0))); };
        tileW_ = pixels(print_->tileWidth * width_ / canvas_->width);
        tileH_ = pixels(print_->tileHeight * height_ / canvas_->height);
        const std::optional<SvgViewBox> own = RootViewBox(*print_->tile);
        const std::string tile = own ? WithCanvas(*print_->tile, *own, tileW_, tileH_) : std::string();
        SDL_Surface* surface = tile.empty() ? nullptr : RasteriseSvg(tile, tileW_, tileH_);
        tile_ = ArgbPixels(surface, tileW_, tileH_);
        if (surface) SDL_FreeSurface(surface);
    }
    begun_ = true;
    return strips_.size() == 1 || whole_;
}

void SvgRasterJob::LayPrint(std::uint32_t* pixels, int pitch, int row, int rows, const std::string& maskSvg,
                            int maskRows) {
    // Without its tile or its mask the picture is drawn unprinted, rather than not at all.
    if (tile_.empty()) return;
    SDL_Surface* surface = maskSvg.empty() ? nullptr : RasteriseSvg(maskSvg, width_, maskRows);
    const std::vector<std::uint32_t> mask = ArgbPixels(surface, width_, rows);
    if (surface) SDL_FreeSurface(surface);
    if (mask.empty()) return;
    const double sx = width_ / canvas_->width, sy = height_ / canvas_->height;
    const long ox = std::lround((print_->offsetX - canvas_->x) * sx),
               oy = std::lround((print_->offsetY - canvas_->y) * sy);
    auto wrap = [](long v, int period) { return static_cast<int>(((v % period) + period) % period); };
    const int colour[3] = {int(print_->colour >> 16 & 0xFF), int(print_->colour >> 8 & 0xFF),
                           int(print_->colour & 0xFF)};
    for (int y = 0; y < rows; ++y) {
        auto* out =
            reinterpret_cast<std::uint32_t*>(reinterpret_cast<unsigned char*>(pixels) + std::ptrdiff_t(y) * pitch);
        const std::uint32_t* cover = mask.data() + std::size_t(y) * width_;
        const std::uint32_t* tileRow = tile_.data() + std::size_t(wrap(row + y - oy, tileH_)) * tileW_;
        for (int x = 0, u = wrap(-ox, tileW_); x < width_; ++x, u = u + 1 == tileW_ ? 0 : u + 1) {
            const std::uint32_t m = cover[x], t = tileRow[u], p = out[x];
            // Compositing is linear in a part's colour: the pixel holds the printed colour by the
            // mask's white (premultiplied), the rest comes from what is drawn over and around it.
            // Swapping that share of the colour for the tile's keeps the rest as it was.
            const std::uint32_t shown = (m >> 24) * ((m >> 16) & 0xFF), alpha = p >> 24;
            if (shown == 0 || alpha == 0 || (t >> 24) == 0) continue;
            const float share = std::min(1.0f, float(shown) / (255.0f * float(alpha))) * float(t >> 24) / 255.0f;
            std::uint32_t mixed = p & 0xFF000000u;
            for (int c = 0, shift = 16; c < 3; ++c, shift -= 8) {
                const int own = int(p >> shift & 0xFF), print = int(t >> shift & 0xFF);
                const int v = int(std::lround(float(own) + share * float(print - colour[c])));
                mixed |= std::uint32_t(std::clamp(v, 0, 255)) << shift;
            }
            out[x] = mixed;
        }
    }
}

void SvgRasterJob::RasteriseStrip(std::size_t i) {
    Strip& strip = strips_[i];
    if (print_ && !begun_) Begin();  // the one thread of a background job, before its first strip
    SDL_Surface* surface = nullptr;
    if (!canvas_) {
        // No canvas to stretch: the picture keeps its own aspect at the width asked for.
        surface = RasteriseSvg(*svg_, width_, 0);
    } else if (strips_.size() == 1) {
        surface = RasteriseSvg(WithCanvas(*svg_, *canvas_, width_, height_), width_, height_);
    } else {
        const double docPerRow = canvas_->height / double(height_);
        const SvgViewBox band{canvas_->x, canvas_->y + strip.row * docPerRow, canvas_->width, strip.cut * docPerRow};
        const std::string svg = WithCanvas(*svg_, band, width_, strip.cut);
        surface = svg.empty() ? nullptr : RasteriseSvg(svg, width_, strip.cut);
    }
    strip.made = surface != nullptr;
    if (!surface) return;
    strip.opaque = IsOpaque(surface);
    if (strips_.size() == 1) {
        if (print_) {
            SDL_Surface* argb = surface->format->format == SDL_PIXELFORMAT_ARGB8888
                                    ? surface
                                    : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
            if (argb != surface) SDL_FreeSurface(surface);
            surface = argb;
            strip.made = argb != nullptr;
            if (argb)
                LayPrint(static_cast<std::uint32_t*>(argb->pixels), argb->pitch, 0, argb->h,
                         WithCanvas(*print_->mask, *canvas_, width_, height_), height_);
        }
        strip.surface = surface;
        return;
    }
    // Converting while pasting: no whole-size copy in SDL_image's byte order is ever made. Not
    // SDL_BlitSurface: it counts references to the destination without a lock, and strips of
    // one raster are pasted from several threads at once.
    const int rows = std::min(strip.rows, surface->h);
    strip.made = Begin() && surface->w >= width_ &&
                 SDL_ConvertPixels(
                     width_, rows, surface->format->format, surface->pixels, surface->pitch, SDL_PIXELFORMAT_ARGB8888,
                     static_cast<Uint8*>(whole_->pixels) + std::size_t(strip.row) * whole_->pitch, whole_->pitch) == 0;
    SDL_FreeSurface(surface);
    if (strip.made && print_) {
        const double docPerRow = canvas_->height / double(height_);
        const SvgViewBox band{canvas_->x, canvas_->y + strip.row * docPerRow, canvas_->width, strip.cut * docPerRow};
        LayPrint(reinterpret_cast<std::uint32_t*>(static_cast<Uint8*>(whole_->pixels) +
                                                  std::size_t(strip.row) * whole_->pitch),
                 whole_->pitch, strip.row, rows, WithCanvas(*print_->mask, band, width_, strip.cut), strip.cut);
    }
}

SDL_Surface* SvgRasterJob::Assemble(bool& opaque) {
    opaque = true;
    for (const Strip& strip : strips_) {
        // On failure nothing is handed over; the destructor still frees what was made.
        if (!strip.made) return nullptr;
        opaque = opaque && strip.opaque;
    }
    if (strips_.size() > 1) {
        SDL_Surface* whole = whole_;
        // Ownership passes to the caller, so the destructor must no longer see the surface.
        whole_ = nullptr;
        return whole;
    }
    Strip& strip = strips_.front();
    SDL_Surface* argb = strip.surface->format->format == SDL_PIXELFORMAT_ARGB8888
                            ? strip.surface
                            : SDL_ConvertSurfaceFormat(strip.surface, SDL_PIXELFORMAT_ARGB8888, 0);
    if (argb != strip.surface) SDL_FreeSurface(strip.surface);
    strip.surface = nullptr;
    // The real size replaces the requested one, as without a canvas the height follows from the
    // picture's aspect.
    if (argb) width_ = argb->w, height_ = argb->h;
    return argb;
}

}  // namespace platform
