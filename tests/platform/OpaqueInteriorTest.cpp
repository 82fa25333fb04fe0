// The opaque middle of a picture: every pixel in it opaque, and most of what a shape offers.
#include "platform/sdl/OpaqueInterior.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace velmira_test {
namespace {

struct Shape {
    std::string name;
    std::function<bool(int x, int y)> inside;  // opaque there, else half see-through
    long fairArea;                             // a box at least this large exists in it
};

TEST(OpaqueInteriorTest, TheBoxHoldsOnlyOpaquePixelsAndMostOfTheShape) {
    constexpr int kW = 400, kH = 300;
    const std::vector<Shape> shapes = {
        {"a band under a see-through top", [](int, int y) { return y >= 20; }, 400L * 280},
        {"rounded corners",
         [](int x, int y) {
             const int dx = x < 30 ? 30 - x : x >= kW - 30 ? x - (kW - 31) : 0;
             const int dy = y < 30 ? 30 - y : y >= kH - 30 ? y - (kH - 31) : 0;
             return dx * dx + dy * dy <= 30 * 30;
         },
         340L * 300 * 9 / 10},
        {"a trapezoid, wider at the bottom", [](int x, int y) { return std::abs(2 * x - kW) < 100 + y; }, 250L * 140},
        {"see-through in the middle", [](int x, int y) { return std::abs(x - kW / 2) > 5; }, 0},
    };
    for (const Shape& shape : shapes) {
        std::vector<std::uint32_t> pixels(std::size_t{kW} * kH);
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                pixels[std::size_t(y) * kW + x] = shape.inside(x, y) ? 0xFF336699u : 0x80336699u;
        const platform::PixelBox box = platform::OpaqueInterior(pixels.data(), kW, kH, kW * 4);
        EXPECT_GE(box.area(), shape.fairArea) << shape.name;
        for (int y = box.y0; y < box.y1; ++y)
            for (int x = box.x0; x < box.x1; ++x)
                ASSERT_TRUE(shape.inside(x, y)) << shape.name << " at " << x << "," << y;
    }
}

TEST(OpaqueInteriorTest, SmallPicturesAreNotSearched) {
    std::vector<std::uint32_t> pixels(64 * 64, 0xFFFFFFFFu);
    EXPECT_TRUE(platform::OpaqueInterior(pixels.data(), 64, 64, 64 * 4).empty());
}

}  // namespace
}  // namespace velmira_test
