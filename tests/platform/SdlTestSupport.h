#pragma once
// Shared set-up of the SDL platform tests: SDL told to use its offscreen video and dummy audio
// drivers (no display or sound card needed), small pictures written to a temp folder, a World on
// null services that loads them, and pixel helpers for RGB24 images.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/World.h"
#include "engine/services/Platform.h"
#include "engine/ui/Widget.h"
#include "platform/desktop/DesktopResources.h"
#include "platform/null/NullServices.h"
#include "platform/sdl/Png.h"
#include "tests/platform/TempFolder.h"

namespace velmira_test {

inline void UseHeadlessSdlDrivers() {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
}

struct Rgb {
    int r = 0, g = 0, b = 0;
    friend bool operator==(Rgb, Rgb) = default;
    friend std::ostream& operator<<(std::ostream& os, Rgb c) {
        return os << "rgb(" << c.r << ", " << c.g << ", " << c.b << ")";
    }
};

inline Rgb PixelAt(const engine::ImageRGB24& image, int x, int y) {
    const std::size_t i = (static_cast<std::size_t>(y) * image.width + x) * 3;
    return {image.pixels[i], image.pixels[i + 1], image.pixels[i + 2]};
}

inline bool NearWithin(Rgb a, Rgb b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}
inline bool Near(Rgb a, Rgb b) {
    return NearWithin(a, b, 12);
}

constexpr Rgb kBlack{0, 0, 0}, kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kWhite{255, 255, 255};

// A square SVG of `size` design pixels: left half `left`, right half `right`.
inline std::string HalvesSvg(const char* left, const char* right, int size = 100) {
    const std::string s = std::to_string(size), h = std::to_string(size / 2);
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + s + "\" height=\"" + s + "\" viewBox=\"0 0 " + s +
           " " + s + "\"><rect x=\"0\" y=\"0\" width=\"" + h + "\" height=\"" + s + "\" fill=\"" + left +
           "\"/><rect x=\"" + h + "\" y=\"0\" width=\"" + h + "\" height=\"" + s + "\" fill=\"" + right + "\"/></svg>";
}

// A square SVG of one colour (one shape, so no antialiased seam inside).
inline std::string SolidSvg(const char* colour, int size = 100) {
    const std::string s = std::to_string(size);
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + s + "\" height=\"" + s + "\" viewBox=\"0 0 " + s +
           " " + s + "\"><rect width=\"" + s + "\" height=\"" + s + "\" fill=\"" + colour + "\"/></svg>";
}

// A square SVG of one colour with rounded corners: not opaque, but opaque in the middle.
inline std::string RoundedSvg(const char* colour, int size = 100) {
    const std::string s = std::to_string(size), r = std::to_string(size / 5);
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + s + "\" height=\"" + s + "\" viewBox=\"0 0 " + s +
           " " + s + "\"><rect width=\"" + s + "\" height=\"" + s + "\" rx=\"" + r + "\" fill=\"" + colour +
           "\"/></svg>";
}

// A solid-colour RGB PNG.
inline std::string SolidPng(int width, int height, Rgb colour) {
    engine::ImageRGB24 image{width, height, {}};
    for (int i = 0; i < width * height; ++i)
        image.pixels.insert(image.pixels.end(),
                            {std::uint8_t(colour.r), std::uint8_t(colour.g), std::uint8_t(colour.b)});
    const auto png = platform::EncodePng(image);
    return {png.begin(), png.end()};
}

// A World whose resources are pictures in a temp folder ("Halves" is <folder>/Halves.svg).
class SdlWorldFixture : public testing::Test {
protected:
    SdlWorldFixture() : resources({folder.path()}, &null.log) {
        UseHeadlessSdlDrivers();
        WriteBytes(folder.path() / "Halves.svg", HalvesSvg("#FF0000", "#0000FF"));
        WriteBytes(folder.path() / "White.svg", SolidSvg("#FFFFFF"));
        WriteBytes(folder.path() / "Green.png", SolidPng(32, 32, kGreen));
        services = null.services();
        services.resources = &resources;
        world = std::make_unique<engine::World>(services);
        world->viewport.width = 1080;  // one design pixel is one screen pixel, origin at (540, 540)
        world->viewport.height = 1080;
    }

    // A texture widget of size x size design pixels centred at design pixel (x, y).
    engine::TextureWidget& Picture(std::string_view resource, float x, float y, int size = 200, int depth = 0) {
        engine::Node& node = world->CreateNode(std::string(resource));
        node.localPosition = {x * engine::kWorldPerDesignPixel, y * engine::kWorldPerDesignPixel, 0};
        auto& widget = node.AddComponent<engine::TextureWidget>();
        EXPECT_TRUE(widget.SetTexture(resource)) << resource;
        widget.SetSize(size, size);
        widget.depth = depth;
        return widget;
    }

    // A texture for a file, bypassing the resource lookup (for files it would refuse).
    std::shared_ptr<engine::Texture> FileTexture(std::string name, std::filesystem::path file) {
        auto texture = std::make_shared<engine::Texture>();
        texture->path = std::move(name);
        texture->file = std::move(file);
        texture->width = texture->height = 100;
        return texture;
    }

    TempFolder folder;
    platform::NullServices null;
    platform::DesktopResources resources;
    engine::Services services;
    std::unique_ptr<engine::World> world;
};

}  // namespace velmira_test
