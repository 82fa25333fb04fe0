#include "app/core/SamplePhotos.h"

#include <cstdio>
#include <system_error>

#include "app/play/Child.h"
#include "engine/core/World.h"
#include "engine/services/Clock.h"
#include "platform/desktop/AtomicFile.h"
#include "platform/desktop/DesktopPhotoAlbum.h"
#include "platform/null/MemoryLogger.h"
#include "platform/sdl/Png.h"

namespace app {

namespace fs = std::filesystem;

namespace {

constexpr int kScenes = 8;
constexpr int kCutShort = 57, kLarge = 123;  // counted from 0, oldest first
constexpr std::uintmax_t kLargeBytes = std::uintmax_t{40} << 20;

struct Rgb {
    std::uint8_t r, g, b;
};

// A room of the scene's colours: a wall, a floor, a rug and a few balloons, so each scene
// compresses about as a real photo does and looks unlike the others.
engine::ImageRGB24 Scene(int index, int width, int height) {
    static constexpr Rgb kWalls[kScenes] = {{255, 228, 238}, {235, 216, 247}, {255, 245, 232}, {214, 240, 255},
                                            {226, 247, 236}, {255, 238, 200}, {247, 222, 230}, {232, 230, 255}};
    static constexpr Rgb kBalloons[] = {
        {255, 141, 186}, {154, 216, 255}, {163, 235, 203}, {255, 217, 92}, {199, 166, 242}};
    engine::ImageRGB24 image{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 3)};
    const Rgb wall = kWalls[index % kScenes];
    const int floorY = height * 3 / 4;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            Rgb c = y < floorY ? wall : Rgb{240, 199, 149};
            // Wallpaper stripes, floor planks and a soft noise, as the game's rooms have.
            if (y < floorY && (x / 40) % 2 == 0)
                c = {std::uint8_t(c.r - 8), std::uint8_t(c.g - 8), std::uint8_t(c.b - 8)};
            if (y >= floorY && (y - floorY) % 36 == 0) c = {227, 174, 120};
            const int noise =
                static_cast<int>((static_cast<unsigned>(x * 7919 + y * 104729 + index * 31) >> 3) % 7) - 3;
            std::uint8_t* p = &image.pixels[(static_cast<std::size_t>(y) * width + x) * 3];
            p[0] = static_cast<std::uint8_t>(std::clamp(c.r + noise, 0, 255));
            p[1] = static_cast<std::uint8_t>(std::clamp(c.g + noise, 0, 255));
            p[2] = static_cast<std::uint8_t>(std::clamp(c.b + noise, 0, 255));
        }
    for (int b = 0; b < 3 + index % 3; ++b) {
        const Rgb c = kBalloons[(index + b) % 5];
        const int cx = width * (2 + 3 * b) / 12, cy = height * (1 + (b + index) % 3) / 5, r = height / 12;
        for (int y = std::max(0, cy - r); y < std::min(height, cy + r); ++y)
            for (int x = std::max(0, cx - r); x < std::min(width, cx + r); ++x)
                if ((x - cx) * (x - cx) + (y - cy) * (y - cy) < r * r) {
                    std::uint8_t* p = &image.pixels[(static_cast<std::size_t>(y) * width + x) * 3];
                    p[0] = c.r, p[1] = c.g, p[2] = c.b;
                }
    }
    return image;
}

std::string Name(int index) {
    // The game's names: "Velmira yyyy-MM-dd_HH-mm-ss", a minute apart from a day in March.
    const engine::LocalTime at{engine::ParseTime("2026-03-02 10:00:00")->seconds + std::int64_t{60} * index};
    return "Velmira " + engine::FormatTime(at, "yyyy-MM-dd_HH-mm-ss") + ".png";
}

}  // namespace

FilledAlbum FillAlbum(const fs::path& dataDir, const SampleAlbum& album) {
    FilledAlbum filled;
    const fs::path folder = dataDir / "Pictures" / "Velmira";
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        filled.error = "cannot make " + folder.string() + ": " + ec.message();
        return filled;
    }
    // Each scene is written once; the other photos of it are links to it (a copy where links fail).
    std::vector<fs::path> scenes;
    std::vector<std::string> bytes;
    platform::MemoryLogger log;
    platform::DesktopPhotoAlbum record(dataDir, &log);
    for (int i = 0; i < album.photos; ++i) {
        const fs::path photo = folder / Name(i);
        const bool cutShort = album.oddOnes && i == kCutShort, large = album.oddOnes && i == kLarge;
        const int scene = i % kScenes;
        if (static_cast<int>(scenes.size()) <= scene) {
            const std::vector<std::uint8_t> png = platform::EncodePng(Scene(scene, album.width, album.height));
            bytes.emplace_back(png.begin(), png.end());
            scenes.push_back(folder / ("scene-" + std::to_string(scene)));
            if (!platform::WriteFileAtomic(scenes.back(), bytes.back()).ok) {
                filled.error = "cannot write " + scenes.back().string();
                return filled;
            }
        }
        if (cutShort || large) {
            // The start of a real photo: it reads as a PNG until its end is looked for.
            const std::string& whole = bytes[static_cast<std::size_t>(scene)];
            if (!platform::WriteFileAtomic(photo, whole.substr(0, whole.size() / 2)).ok) {
                filled.error = "cannot write " + photo.string();
                return filled;
            }
            if (large) fs::resize_file(photo, kLargeBytes, ec);
            filled.odd.push_back(photo);
        } else {
            fs::create_hard_link(scenes[static_cast<std::size_t>(scene)], photo, ec);
            if (ec) fs::copy_file(scenes[static_cast<std::size_t>(scene)], photo, ec);
            if (ec) {
                filled.error = "cannot write " + photo.string() + ": " + ec.message();
                return filled;
            }
            filled.shown.insert(filled.shown.begin(), photo);
        }
        if (const std::string said = record.Record(photo); !said.empty()) {
            filled.error = said;
            return filled;
        }
    }
    // The scenes themselves are no photos of the game's: only their links stay.
    for (const fs::path& scene : scenes) fs::remove(scene, ec);
    return filled;
}

void FillTheAlbum(play::Child& child) {
    child.SetStep("fill the album");
    const FilledAlbum filled = FillAlbum(child.world().services().dataDir);
    if (!filled.error.empty()) child.Fail(filled.error);
}

}  // namespace app
