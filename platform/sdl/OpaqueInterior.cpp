#include "platform/sdl/OpaqueInterior.h"

#include <cstdint>

namespace platform {
namespace {

constexpr std::uint32_t kAlpha = 0xFF000000u;

const std::uint32_t* Row(const void* pixels, int pitch, int y) {
    return reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(pixels) + std::ptrdiff_t{y} * pitch);
}

bool Opaque(const std::uint32_t* row, int x0, int x1) {
    std::uint32_t all = kAlpha;
    for (int x = x0; x < x1; ++x) all &= row[x];  // one pass the compiler widens
    return (all & kAlpha) == kAlpha;
}

}  // namespace

PixelBox OpaqueInterior(const void* pixels, int width, int height, int pitch) {
    if (!pixels || long{width} * height < kOpaqueInteriorMinPixels) return {};
    const int cx = width / 2, cy = height / 2;
    const std::uint32_t* middle = Row(pixels, pitch, cy);
    if ((middle[cx] & kAlpha) != kAlpha) return {};
    int runX0 = cx, runX1 = cx + 1;
    while (runX0 > 0 && (middle[runX0 - 1] & kAlpha) == kAlpha) --runX0;
    while (runX1 < width && (middle[runX1] & kAlpha) == kAlpha) ++runX1;
    // The whole run may be opaque in a few rows only (a trapezoid, a round shape): narrower
    // parts of it are tried too, each grown as tall as it goes, and the largest box kept.
    constexpr int kInsets = 8;
    PixelBox best;
    for (int k = 0; k < kInsets; ++k) {
        const int inset = (runX1 - runX0) * k / (4 * kInsets);
        const int x0 = runX0 + inset, x1 = runX1 - inset;
        if (long{x1 - x0} * height <= best.area()) break;  // narrower ones cannot beat it
        int y0 = cy, y1 = cy + 1;
        while (y0 > 0 && Opaque(Row(pixels, pitch, y0 - 1), x0, x1)) --y0;
        while (y1 < height && Opaque(Row(pixels, pitch, y1), x0, x1)) ++y1;
        const PixelBox box{x0, y0, x1, y1};
        if (box.area() > best.area()) best = box;
        if (2 * (best.y1 - best.y0) >= height) break;  // tall enough: narrower ones would gain little
    }
    return best;
}

}  // namespace platform
