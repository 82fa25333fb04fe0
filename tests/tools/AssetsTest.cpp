// Every SVG picture under assets/ must load through SDL2_image's SVG reader the way the game loads it.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "scene/Layout.h"

namespace {

namespace fs = std::filesystem;

// Finds the .svg files under the asset folder and runs one parameterised test for each, working
// from the file's text to SDL surfaces. A test first checks the root tag's width, height and
// viewBox as text, then rasterises the same text at native and at half size and counts the pixels
// that are not fully transparent. Surfaces are held in a unique_ptr with this deleter, so an
// ASSERT that leaves a test early still frees them.
struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// Runs both for the folder test and for the list of test parameters. A missing folder gives an
// empty list, which AssetFolderHoldsPictures then reports as a failure.
std::vector<fs::path> FindSvgFiles() {
    std::vector<fs::path> files;
    const fs::path root(VELMIRA_ASSET_DIR);
    std::error_code error;
    if (!fs::is_directory(root, error)) {
        return files;
    }
    for (const auto& entry : fs::recursive_directory_iterator(root, error)) {
        if (entry.is_regular_file() && entry.path().extension() == ".svg") {
            files.push_back(entry.path());
        }
    }
    // Directory iteration order is unspecified; sorting keeps the order of the tests stable
    // between machines.
    std::sort(files.begin(), files.end());
    return files;
}

std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The opening <svg ...> tag, where the native size and the viewBox live.
std::string RootTag(const std::string& text) {
    const auto start = text.find("<svg");
    if (start == std::string::npos) {
        return {};
    }
    const auto end = text.find('>', start);
    return end == std::string::npos ? std::string{} : text.substr(start, end - start + 1);
}

// Accepts a plain decimal with an optional px: "128px" gives 128, while "50%", "10em" or a
// negative number gives nullopt.
std::optional<double> NumberAttribute(const std::string& tag, const std::string& name) {
    // The leading \s keeps "width" from matching inside "stroke-width".
    const std::regex pattern("\\s" + name + "\\s*=\\s*\"\\s*([0-9]+(\\.[0-9]+)?)(px)?\\s*\"");
    std::smatch match;
    if (!std::regex_search(tag, match, pattern)) {
        return std::nullopt;
    }
    return std::stod(match[1].str());
}

std::optional<std::string> TextAttribute(const std::string& tag, const std::string& name) {
    const std::regex pattern("\\s" + name + "\\s*=\\s*\"([^\"]*)\"");
    std::smatch match;
    if (!std::regex_search(tag, match, pattern)) {
        return std::nullopt;
    }
    return match[1].str();
}

long CountVisiblePixels(SDL_Surface* surface) {
    // RGBA32 fixes the byte order in memory on either endianness, so alpha is at x * 4 + 3: byte
    // 11 for x = 2. A failed conversion returns -1, which also fails the callers' "greater than 0"
    // checks.
    SurfacePtr rgba(SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba) {
        return -1;
    }
    long count = 0;
    for (int y = 0; y < rgba->h; ++y) {
        // Rows are stepped by pitch because they may be padded beyond w * 4 bytes.
        const auto* row = static_cast<const Uint8*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x) {
            count += row[x * 4 + 3] != 0 ? 1 : 0;
        }
    }
    return count;
}

// A width of 0 or less selects the native size and ignores height. The RWops reads text's own
// buffer without copying it, so it is closed here while text is still alive.
SurfacePtr Rasterise(const std::string& text, int width, int height) {
    SDL_RWops* rw = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
    if (rw == nullptr) {
        return nullptr;
    }
    SurfacePtr surface(width > 0 ? IMG_LoadSizedSVG_RW(rw, width, height) : IMG_LoadSVG_RW(rw));
    SDL_RWclose(rw);
    return surface;
}

std::string TestName(const testing::TestParamInfo<fs::path>& info) {
    std::string name = fs::relative(info.param, VELMIRA_ASSET_DIR).replace_extension().generic_string();
    std::replace_if(
        name.begin(), name.end(), [](unsigned char c) { return std::isalnum(c) == 0; }, '_');
    return name;
}

TEST(AssetsTest, AssetFolderHoldsPictures) {
    EXPECT_FALSE(FindSvgFiles().empty()) << "no .svg files under " << VELMIRA_ASSET_DIR;
}

class SvgAssetTest : public testing::TestWithParam<fs::path> {};

TEST_P(SvgAssetTest, RasterisesAtItsNativeSizeWithVisiblePixels) {
    const std::string text = ReadText(GetParam());
    ASSERT_FALSE(text.empty()) << GetParam();

    // The SVG reader draws no text, so a <text> element would silently vanish from the picture.
    EXPECT_EQ(text.find("<text"), std::string::npos) << "letters must be drawn as shapes";

    const std::string tag = RootTag(text);
    ASSERT_FALSE(tag.empty()) << "no <svg> element";
    const auto width = NumberAttribute(tag, "width");
    const auto height = NumberAttribute(tag, "height");
    ASSERT_TRUE(width && height) << "the root element needs numeric width and height: " << tag;

    // A viewBox that differs from the native size would stretch or shift the art against its layout anchors.
    const auto viewBox = TextAttribute(tag, "viewBox");
    ASSERT_TRUE(viewBox.has_value()) << tag;
    std::istringstream box(*viewBox);
    // A short viewBox leaves -1 behind: "0 0 64" never sets boxHeight, and -1 cannot equal a
    // parsed height.
    double minX = -1, minY = -1, boxWidth = -1, boxHeight = -1;
    box >> minX >> minY >> boxWidth >> boxHeight;
    EXPECT_EQ(minX, 0.0) << *viewBox;
    EXPECT_EQ(minY, 0.0) << *viewBox;
    EXPECT_EQ(boxWidth, *width) << *viewBox;
    EXPECT_EQ(boxHeight, *height) << *viewBox;

    SurfacePtr native = Rasterise(text, 0, 0);
    ASSERT_TRUE(native) << IMG_GetError();
    EXPECT_EQ(native->w, static_cast<int>(std::lround(*width)));
    EXPECT_EQ(native->h, static_cast<int>(std::lround(*height)));
    EXPECT_GT(CountVisiblePixels(native.get()), 0) << "the picture rasterises to nothing";

    // The game rasterises at display resolution; a half-size load must still draw something.
    const int halfWidth = static_cast<int>(std::lround(*width / 2));
    // Halves round away from zero, so a height of 25 asks for 13 rows.
    const int halfHeight = static_cast<int>(std::lround(*height / 2));
    SurfacePtr half = Rasterise(text, halfWidth, halfHeight);
    ASSERT_TRUE(half) << IMG_GetError();
    EXPECT_EQ(half->w, halfWidth);
    EXPECT_EQ(half->h, halfHeight);
    EXPECT_GT(CountVisiblePixels(half.get()), 0);
}

INSTANTIATE_TEST_SUITE_P(Assets, SvgAssetTest, testing::ValuesIn(FindSvgFiles()), TestName);
// Lets an empty file list through without googletest's own failure, leaving
// AssetFolderHoldsPictures to report it.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(SvgAssetTest);

// What she wears is drawn on its category's band of her canvas: a picture of another size would be
// stretched over the band, and an item that outgrows its band is cut at its edge.
struct WornCategory {
    const char* folder;
    int firstKey, lastKey;
    scene::layout::WornBand band;
};

class WornItemTest : public testing::TestWithParam<WornCategory> {};

TEST_P(WornItemTest, EveryItemIsItsBandOfHerCanvasAndStaysInsideIt) {
    const WornCategory& c = GetParam();
    for (int key = c.firstKey; key <= c.lastKey; ++key) {
        const fs::path file = fs::path(VELMIRA_ASSET_DIR) / c.folder / (std::to_string(key) + ".svg");
        const std::string text = ReadText(file);
        ASSERT_FALSE(text.empty()) << file;
        const std::string tag = RootTag(text);
        EXPECT_EQ(NumberAttribute(tag, "width"), double(c.band.width)) << file << ": " << tag;
        EXPECT_EQ(NumberAttribute(tag, "height"), double(c.band.height)) << file << ": " << tag;
        // Twice her size, as on a large window: no visible pixel on the outermost rows and columns.
        SurfacePtr raster = Rasterise(text, c.band.width * 2, c.band.height * 2);
        ASSERT_TRUE(raster) << IMG_GetError();
        SurfacePtr rgba(SDL_ConvertSurfaceFormat(raster.get(), SDL_PIXELFORMAT_RGBA32, 0));
        ASSERT_TRUE(rgba);
        long onEdge = 0;
        for (int y = 0; y < rgba->h; ++y) {
            const auto* row = static_cast<const Uint8*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch;
            for (int x = 0; x < rgba->w; ++x)
                if (x == 0 || y == 0 || x == rgba->w - 1 || y == rgba->h - 1) onEdge += row[x * 4 + 3] != 0 ? 1 : 0;
        }
        EXPECT_EQ(onEdge, 0) << file << " reaches the edge of its band";
    }
}

INSTANTIATE_TEST_SUITE_P(Worn, WornItemTest,
                         testing::Values(WornCategory{"Dressup", 0, 8, scene::layout::kDressBand},
                                         WornCategory{"Shoes", 1, 9, scene::layout::kShoesBand},
                                         WornCategory{"Neckless", 1, 8, scene::layout::kNecklaceBand},
                                         WornCategory{"Crowns", 1, 10, scene::layout::kCrownBand}),
                         [](const testing::TestParamInfo<WornCategory>& info) { return info.param.folder; });

}  // namespace
