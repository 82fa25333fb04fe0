#include "platform/sdl/SvgRaster.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>

namespace platform {
namespace {

// Safe to call from several threads at once: SDL_image's SVG reader keeps no shared state.
SDL_Surface* RasteriseSvg(const std::string& svg, int width, int height) {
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
                           int height, long pixelsPerStrip, int maxStrips)
    : svg_(std::move(svg)), canvas_(canvas), width_(width), height_(height) {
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
      whole_(other.whole_) {
    other.strips_.clear();
    other.whole_ = nullptr;
}

long SvgRasterJob::StripPixels(std::size_t i) const {
    return long(width_) * strips_[i].rows;
}

bool SvgRasterJob::Begin() {
    if (strips_.size() > 1 && !whole_)
        whole_ = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_ARGB8888);
    return strips_.size() == 1 || whole_;
}

void SvgRasterJob::RasteriseStrip(std::size_t i) {
    Strip& strip = strips_[i];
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
}

SDL_Surface* SvgRasterJob::Assemble(bool& opaque) {
    opaque = true;
    for (const Strip& strip : strips_) {
        if (!strip.made) return nullptr;
        opaque = opaque && strip.opaque;
    }
    if (strips_.size() > 1) {
        SDL_Surface* whole = whole_;
        whole_ = nullptr;
        return whole;
    }
    Strip& strip = strips_.front();
    SDL_Surface* argb = strip.surface->format->format == SDL_PIXELFORMAT_ARGB8888
                            ? strip.surface
                            : SDL_ConvertSurfaceFormat(strip.surface, SDL_PIXELFORMAT_ARGB8888, 0);
    if (argb != strip.surface) SDL_FreeSurface(strip.surface);
    strip.surface = nullptr;
    if (argb) width_ = argb->w, height_ = argb->h;
    return argb;
}

}  // namespace platform
