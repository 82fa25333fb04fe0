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
    int x0 = cx, x1 = cx + 1;
    while (x0 > 0 && (middle[x0 - 1] & kAlpha) == kAlpha) --x0;
    while (x1 < width && (middle[x1] & kAlpha) == kAlpha) ++x1;
    int y0 = cy, y1 = cy + 1;
    while (y0 > 0 && Opaque(Row(pixels, pitch, y0 - 1), x0, x1)) --y0;
    while (y1 < height && Opaque(Row(pixels, pitch, y1), x0, x1)) ++y1;
    return {x0, y0, x1, y1};
}

}  // namespace platform
