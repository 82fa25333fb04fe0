// Rasterising SVGs at their on-screen size: reuse within 10 %, a fresh raster beyond, the
// per-frame budget's stand-ins, and the byte bound.
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/sdl/TextureCache.h"
#include "tests/platform/SdlTestSupport.h"

namespace velmira_test {
namespace {

class SdlTextureCacheTest : public testing::Test {
protected:
    SdlTextureCacheTest() {
        surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGB888);
        renderer = SDL_CreateSoftwareRenderer(surface);
        WriteBytes(folder.path() / "Square.svg", HalvesSvg("#FF0000", "#0000FF"));
        WriteBytes(folder.path() / "Wide.svg",
                   "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"200\" height=\"100\" viewBox=\"0 0 200 100\">"
                   "<rect width=\"200\" height=\"100\" fill=\"#00FF00\"/></svg>");
        square = Texture("Square", 100, 100);
        wide = Texture("Wide", 200, 100);
    }
    ~SdlTextureCacheTest() override {
        cache.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    engine::Texture Texture(const char* name, int width, int height) {
        return {name, folder.path() / (std::string(name) + ".svg"), width, height};
    }
    platform::TextureCache& Cache(std::size_t budgetBytes = std::size_t{64} << 20) {
        cache = std::make_unique<platform::TextureCache>(renderer, log, budgetBytes);
        return *cache;
    }

    TempFolder folder;
    platform::MemoryLogger log;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<platform::TextureCache> cache;
    engine::Texture square, wide;
};

TEST_F(SdlTextureCacheTest, RasterIsReusedWithinTenPercentAndRemadeBeyond) {
    auto& c = Cache();
    c.BeginFrame(0);
    const auto* first = c.Get(square, 100, 100);
    ASSERT_NE(first, nullptr) << log.Text();
    EXPECT_EQ(first->width, 100);
    SDL_Texture* firstTexture = first->texture;
    EXPECT_EQ(c.Get(square, 108, 108)->texture, firstTexture);
    EXPECT_EQ(c.Get(square, 93, 93)->texture, firstTexture);
    EXPECT_EQ(c.stats().rasterisations, 1u);

    const auto* bigger = c.Get(square, 150, 150);
    EXPECT_EQ(bigger->width, 150);
    EXPECT_NE(bigger->texture, firstTexture);
    EXPECT_EQ(c.Get(square, 100, 100)->texture, firstTexture) << "the first size is still cached";
    EXPECT_EQ(c.stats().rasterisations, 2u);
}

TEST_F(SdlTextureCacheTest, StretchedPictureIsRasterisedToCoverBothEdges) {
    auto& c = Cache();
    c.BeginFrame(0);
    for (auto [w, h] : {std::pair{400.0f, 100.0f}, {100.0f, 200.0f}, {300.0f, 300.0f}}) {
        const auto* raster = c.Get(wide, w, h);
        ASSERT_NE(raster, nullptr);
        EXPECT_GE(raster->width * 1.1, w) << w << "x" << h;
        EXPECT_GE(raster->height * 1.1, h) << w << "x" << h;
        EXPECT_NEAR(double(raster->width) / raster->height, 2.0, 0.05) << "keeps its own aspect";
    }
}

TEST_F(SdlTextureCacheTest, SpentBudgetStandsInAnotherSizeUntilTheNextFrame) {
    auto& c = Cache();
    c.BeginFrame(1e-6);  // one rasterisation spends it
    const auto* small = c.Get(square, 100, 100);
    ASSERT_NE(small, nullptr);
    const auto* standIn = c.Get(square, 300, 300);
    EXPECT_EQ(standIn->texture, small->texture);
    EXPECT_TRUE(c.substituted());

    c.BeginFrame(1e-6);
    EXPECT_FALSE(c.substituted());
    EXPECT_EQ(c.Get(square, 300, 300)->width, 300);
    EXPECT_FALSE(c.substituted());
}

TEST_F(SdlTextureCacheTest, PictureNeverSeenIsRasterisedWhateverTheBudget) {
    auto& c = Cache();
    c.BeginFrame(1e-6);
    ASSERT_NE(c.Get(square, 100, 100), nullptr);
    const auto* other = c.Get(wide, 200, 100);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->width, 200);
}

TEST_F(SdlTextureCacheTest, BytesStayWithinTheBudgetDroppingTheLeastRecentlyUsed) {
    const std::size_t budget = 1 << 20;  // room for about two 400 x 400 rasters
    auto& c = Cache(budget);
    for (int size = 300; size <= 700; size += 100) {
        c.BeginFrame(0);
        ASSERT_NE(c.Get(square, float(size), float(size)), nullptr);
        EXPECT_LE(c.stats().bytes, std::max<std::size_t>(budget, std::size_t(size) * size * 4)) << size;
    }
    const auto made = c.stats().rasterisations;
    c.BeginFrame(0);
    c.Get(square, 700, 700);
    EXPECT_EQ(c.stats().rasterisations, made) << "the latest size survived";
    c.Get(square, 300, 300);
    EXPECT_EQ(c.stats().rasterisations, made + 1) << "the oldest size was dropped";
}

TEST_F(SdlTextureCacheTest, MissingFileIsWarnedAboutOnce) {
    auto& c = Cache();
    const engine::Texture missing = Texture("Nowhere", 100, 100);
    for (int frame = 0; frame < 3; ++frame) {
        c.BeginFrame(0);
        EXPECT_EQ(c.Get(missing, 100, 100), nullptr);
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u) << log.Text();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Nowhere"));
}

}  // namespace
}  // namespace velmira_test
