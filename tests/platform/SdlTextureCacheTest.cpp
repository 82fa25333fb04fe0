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
    platform::TextureCache& Cache(std::size_t budgetBytes = std::size_t{64} << 20, std::filesystem::path disk = {}) {
        cache.reset();  // a previous cache finishes its disk writes first
        cache = std::make_unique<platform::TextureCache>(renderer, log, budgetBytes, disk);
        return *cache;
    }
    // Draws one frame's worth of the square at `size` pixels through a cache on `disk`.
    platform::TextureCacheStats FrameWithDisk(const std::filesystem::path& disk, float size) {
        auto& c = Cache(std::size_t{64} << 20, disk);
        c.BeginFrame(0);
        c.Prepare({{&square, size, size}});
        EXPECT_NE(c.Get(square, size, size), nullptr) << log.Text();
        const auto stats = c.stats();
        cache.reset();
        return stats;
    }
    std::vector<std::filesystem::path> DiskFiles(const std::filesystem::path& disk) {
        std::vector<std::filesystem::path> files;
        if (std::filesystem::exists(disk))
            for (const auto& entry : std::filesystem::directory_iterator(disk)) files.push_back(entry.path());
        return files;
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

TEST_F(SdlTextureCacheTest, StretchedPictureGetsARasterOfExactlyItsOnScreenSize) {
    auto& c = Cache();
    c.BeginFrame(0);
    for (auto [w, h] : {std::pair{400, 100}, {100, 200}, {300, 300}, {1280, 720}}) {
        const auto* raster = c.Get(wide, float(w), float(h));
        ASSERT_NE(raster, nullptr);
        EXPECT_EQ(raster->width, w) << w << "x" << h;
        EXPECT_EQ(raster->height, h) << w << "x" << h;
    }
    // Within 10 % in both directions the raster is reused; beyond it in either, not.
    SDL_Texture* base = c.Get(wide, 400, 100)->texture;
    EXPECT_EQ(c.Get(wide, 420, 95)->texture, base);
    EXPECT_NE(c.Get(wide, 400, 130)->texture, base);
}

TEST_F(SdlTextureCacheTest, SpentBudgetStandsInAnotherSizeUntilTheNextFrame) {
    auto& c = Cache();
    c.BeginFrame(1e-6);  // one rasterisation spends it
    const auto* small = c.Get(square, 100, 100);
    ASSERT_NE(small, nullptr);
    SDL_Texture* smallTexture = small->texture;
    EXPECT_EQ(c.Get(square, 300, 300)->texture, smallTexture);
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

TEST_F(SdlTextureCacheTest, NextRunReadsALargeRasterBackFromDiskInsteadOfRasterising) {
    const auto disk = folder.path() / "cache";
    const auto first = FrameWithDisk(disk, 400);
    EXPECT_EQ(first.rasterisations, 1u);
    EXPECT_EQ(DiskFiles(disk).size(), 1u);
    const auto second = FrameWithDisk(disk, 400);
    EXPECT_EQ(second.rasterisations, 0u);
    EXPECT_EQ(second.diskReads, 1u);

    // An edited picture is never drawn from the old raster.
    WriteBytes(folder.path() / "Square.svg", HalvesSvg("#00FF00", "#0000FF"));
    EXPECT_EQ(FrameWithDisk(disk, 400).rasterisations, 1u);
}

TEST_F(SdlTextureCacheTest, DamagedDiskRasterIsIgnoredAndRewritten) {
    const auto disk = folder.path() / "cache";
    FrameWithDisk(disk, 400);
    ASSERT_EQ(DiskFiles(disk).size(), 1u);
    const auto file = DiskFiles(disk).front();
    const auto size = std::filesystem::file_size(file);
    std::filesystem::resize_file(file, size / 2);  // as a crash mid-write would leave it

    EXPECT_EQ(FrameWithDisk(disk, 400).rasterisations, 1u);
    EXPECT_EQ(std::filesystem::file_size(file), size);
    EXPECT_EQ(FrameWithDisk(disk, 400).diskReads, 1u);
}

TEST_F(SdlTextureCacheTest, SmallRastersAndLaterSizesStayOffTheDisk) {
    const auto disk = folder.path() / "cache";
    FrameWithDisk(disk, 24);  // 576 pixels: quicker to rasterise than to read back
    EXPECT_TRUE(DiskFiles(disk).empty());

    auto& c = Cache(std::size_t{64} << 20, disk);
    c.BeginFrame(0);
    c.Get(square, 400, 400);
    c.BeginFrame(0);
    c.Get(square, 500, 500);  // a resize: not the start-up size
    cache.reset();
    EXPECT_EQ(DiskFiles(disk).size(), 1u);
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
