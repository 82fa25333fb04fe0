// Rasterising SVGs at their on-screen size: at once when new, stand-ins while a size changes,
// the exact raster from the background once it holds, exact mode, the byte bound, the disk cache.
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/sdl/TextureCache.h"
#include "tests/platform/SdlTestSupport.h"

namespace velmira_test {
namespace {

// Each test builds its cache through Cache() on a software renderer that targets a 64 x 64
// surface. Rasters may be far larger than that surface, because the tests read raster sizes and
// the cache's counters and never look at drawn pixels.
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
    // The cache works with textures that belong to the renderer, and SDL_DestroyRenderer frees
    // those, so the cache must go first. The surface goes last because the renderer draws into it.
    ~SdlTextureCacheTest() override {
        cache.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    // Only describes a picture: the file is not checked, which lets a test name one that does not
    // exist. The size given here must match the one in the SVG written by the constructor.
    engine::Texture Texture(const char* name, int width, int height) {
        return {name, folder.path() / (std::string(name) + ".svg"), width, height};
    }
    // The reference returned is good until the next call or until `cache` is reset. The default
    // budget, 64 << 20, is 64 MiB, so nothing is dropped for space unless a test passes less.
    platform::TextureCache& Cache(std::size_t budgetBytes = std::size_t{64} << 20, std::filesystem::path disk = {},
                                  bool exact = false) {
        cache.reset();  // a previous cache finishes its disk writes first
        cache = std::make_unique<platform::TextureCache>(renderer, log, budgetBytes, disk, exact);
        return *cache;
    }
    // Draws one frame's worth of the square at `size` pixels through a cache on `disk`.
    platform::TextureCacheStats FrameWithDisk(const std::filesystem::path& disk, float size) {
        auto& c = Cache(std::size_t{64} << 20, disk);
        c.BeginFrame();
        c.Prepare({{&square, size, size}});
        EXPECT_NE(c.Get(square, size, size), nullptr) << log.Text();
        // The counters are copied out before the cache goes. Destroying it ends the "run" and
        // finishes its disk writes, so the caller can look at the folder straight away.
        const auto stats = c.stats();
        cache.reset();
        return stats;
    }
    // The order of the files is unspecified, so callers count them or take the front one when
    // there is just one. A folder that was never created counts as empty; directory_iterator would
    // throw on it.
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

// One frame that asks for the square at `size`, then lets the background do this frame's share.
const platform::RasterTexture* SquareFrame(platform::TextureCache& c, const engine::Texture& square, float size) {
    c.BeginFrame();
    // Get picks its raster before the wait, so one that the background finishes during this frame
    // can be returned by the next call at the earliest. That one-frame delay is part of the frame
    // counts the tests allow.
    const platform::RasterTexture* raster = c.Get(square, size, size);
    c.WaitForBackground();
    return raster;
}

TEST_F(SdlTextureCacheTest, SettledSizeGetsItsExactRasterFromTheBackgroundWithinAFewFrames) {
    auto& c = Cache();
    const auto* first = SquareFrame(c, square, 100);
    ASSERT_NE(first, nullptr) << log.Text();
    EXPECT_EQ(first->width, 100) << "a picture seen the first time is rasterised at once";
    SDL_Texture* firstTexture = first->texture;

    int frames = 0;
    for (const platform::RasterTexture* now = nullptr; frames < 20; ++frames) {
        now = SquareFrame(c, square, 150);
        ASSERT_NE(now, nullptr);
        if (now->width == 150) break;
        EXPECT_EQ(now->texture, firstTexture) << "the old size stands in meanwhile";
        EXPECT_EQ(c.standIns(), 1);
    }
    EXPECT_GE(frames, platform::TextureCache::kSettleFrames) << "a size is made only once it has held";
    EXPECT_LE(frames, platform::TextureCache::kSettleFrames + 3);
    // One raster for 100 made at once and one for 150 made in the background; a third would mean
    // work was done for a size that was not needed.
    EXPECT_EQ(c.stats().rasterisations, 2u);
    EXPECT_EQ(c.stats().background, 1u) << "the exact raster was made off the frame thread";
    EXPECT_EQ(SquareFrame(c, square, 150)->width, 150);
    EXPECT_EQ(c.standIns(), 0);
}

TEST_F(SdlTextureCacheTest, ChangingSizeIsNotRasterisedEveryFrame) {
    struct Growth {
        float from, to;
        int frames;
    };
    // A gentle pulse, and a pop-in from a third of the size whose stand-ins get too blurry to
    // wait for the end.
    for (const Growth g : {Growth{100, 150, 60}, Growth{60, 200, 40}}) {
        auto& c = Cache();
        for (int i = 0; i <= g.frames; ++i)
            ASSERT_NE(SquareFrame(c, square, g.from + (g.to - g.from) * i / g.frames), nullptr);
        EXPECT_LE(c.stats().rasterisations, 4u) << g.from << " to " << g.to;
        int frames = 0;
        while (SquareFrame(c, square, g.to)->width != int(g.to) && frames < 20) ++frames;
        EXPECT_LE(frames, platform::TextureCache::kSettleFrames + 3)
            << "exact once it holds, " << g.from << " to " << g.to;
    }
}

TEST_F(SdlTextureCacheTest, ExactModeRasterisesEveryNewSizeAtOnce) {
    auto& c = Cache(std::size_t{64} << 20, {}, /*exact=*/true);
    c.BeginFrame();
    for (auto [w, h] : {std::pair{400, 100}, {100, 200}, {300, 300}, {1280, 720}, {420, 95}}) {
        const auto* raster = c.Get(wide, float(w), float(h));
        ASSERT_NE(raster, nullptr);
        EXPECT_EQ(raster->width, w) << w << "x" << h;
        EXPECT_EQ(raster->height, h) << w << "x" << h;
    }
    EXPECT_EQ(c.standIns(), 0);
    // Float noise does not make a raster a pixel larger than the size it is drawn at.
    EXPECT_EQ(c.Get(wide, 400.004f, 99.996f)->width, 400);
}

TEST_F(SdlTextureCacheTest, SizeNoLongerDrawnIsDroppedAfterAWhile) {
    auto& c = Cache(std::size_t{64} << 20, {}, /*exact=*/true);
    SquareFrame(c, square, 100);
    // Exact mode makes the 150 raster in the first of these frames, so no settling time blurs the
    // count. After the loop the 100 raster was last used kStaleFrames frames ago and must still be
    // there; one frame more drops it.
    for (int i = 0; i < platform::TextureCache::kStaleFrames; ++i) SquareFrame(c, square, 150);
    EXPECT_EQ(c.stats().rasters, 2u) << "kept for a while, in case it comes back";
    SquareFrame(c, square, 150);
    EXPECT_EQ(c.stats().rasters, 1u);
    // Four bytes a pixel: 150 x 150 x 4 = 90,000, with nothing left over from the dropped raster.
    EXPECT_EQ(c.stats().bytes, std::size_t{150} * 150 * 4);
}

TEST_F(SdlTextureCacheTest, BytesStayWithinTheBudgetDroppingTheLeastRecentlyUsed) {
    const std::size_t budget = 1 << 20;  // room for about two 400 x 400 rasters
    auto& c = Cache(budget, {}, /*exact=*/true);
    for (int size = 300; size <= 700; size += 100) {
        c.BeginFrame();
        ASSERT_NE(c.Get(square, float(size), float(size)), nullptr);
        // Over the budget only by what this frame and the one before drew.
        const std::size_t drawn = (std::size_t(size) * size + std::size_t(size - 100) * (size - 100)) * 4;
        EXPECT_LE(c.stats().bytes, std::max(budget, drawn)) << size;
    }
    const auto made = c.stats().rasterisations;
    c.BeginFrame();
    c.Get(square, 700, 700);
    EXPECT_EQ(c.stats().rasterisations, made) << "the latest size survived";
    c.Get(square, 300, 300);
    EXPECT_EQ(c.stats().rasterisations, made + 1) << "the oldest size was dropped";
}

// Two pictures that do not fit the budget together, both drawn in every frame: once made, neither
// is dropped and read back again, however the frame's requests come.
TEST_F(SdlTextureCacheTest, AFrameLargerThanTheBudgetKeepsWhatItDraws) {
    auto& c = Cache(std::size_t{1} << 20, folder.path() / "cache");
    for (int frame = 0; frame < 6; ++frame) {
        c.BeginFrame();
        c.Prepare({{&square, 400, 400}, {&wide, 600, 300}});
        ASSERT_NE(c.Get(square, 400, 400), nullptr);
        ASSERT_NE(c.Get(wide, 600, 300), nullptr);
        EXPECT_EQ(c.stats().rasterisations, 2u) << frame;
        EXPECT_EQ(c.stats().diskReads, 0u) << frame;
    }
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
    // The new text is as long as the old one and has the same picture size, so neither of these
    // can tell the cache that the file changed.
    EXPECT_EQ(FrameWithDisk(disk, 400).rasterisations, 1u);
}

// The colour drawn by a copy of `raster` at the middle of its left (red) half.
Rgb LeftHalfColour(SDL_Renderer* renderer, SDL_Surface* surface, const platform::RasterTexture& raster) {
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    const SDL_Rect from{raster.width / 4, raster.height / 2, 1, 1}, to{0, 0, 1, 1};
    SDL_RenderCopy(renderer, raster.texture, &from, &to);
    SDL_RenderFlush(renderer);
    const Uint32 pixel = *static_cast<const Uint32*>(surface->pixels);
    return {int(pixel >> 16 & 0xFF), int(pixel >> 8 & 0xFF), int(pixel & 0xFF)};
}

TEST_F(SdlTextureCacheTest, ATintHasRastersOfItsOwnWhileTheDiskKeepsOneUntintedCopy) {
    const auto disk = folder.path() / "cache";
    constexpr std::uint32_t kHalfRed = 0x80FFFF;
    for (int run = 0; run < 2; ++run) {
        auto& c = Cache(std::size_t{64} << 20, disk);
        c.BeginFrame();
        c.Prepare({{&square, 400, 400}, {&square, 400, 400, kHalfRed}});
        const platform::RasterTexture plain = *c.Get(square, 400, 400);
        const platform::RasterTexture tinted = *c.Get(square, 400, 400, kHalfRed);
        EXPECT_NE(plain.texture, tinted.texture) << run;
        EXPECT_EQ(plain.tint, platform::kNoTint) << run;
        EXPECT_EQ(tinted.tint, kHalfRed) << run;
        EXPECT_EQ(LeftHalfColour(renderer, surface, plain), kRed) << run;
        EXPECT_EQ(LeftHalfColour(renderer, surface, tinted), (Rgb{128, 0, 0})) << run;
        // While a new size of the tinted picture is made, the tinted raster stands in.
        c.BeginFrame();
        const platform::RasterTexture* other = c.Get(square, 300, 300, kHalfRed);
        ASSERT_NE(other, nullptr);
        EXPECT_EQ(other->texture, tinted.texture) << run;
        const auto stats = c.stats();
        cache.reset();
        EXPECT_EQ(DiskFiles(disk).size(), 1u) << "one untinted copy";
        EXPECT_EQ(stats.diskReads, run == 0 ? 0u : 2u) << "both tints read back from it";
    }
}

// A picture that pops in (its size growing from nothing) on a later run: its full-size raster is
// read back at the first frame and shrunk for every size on the way, none of them rasterised.
TEST_F(SdlTextureCacheTest, APictureGrowingIntoPlaceIsDrawnFromItsFullSizeOnDisk) {
    const auto disk = folder.path() / "cache";
    FrameWithDisk(disk, 400);
    auto& c = Cache(std::size_t{64} << 20, disk);
    for (float size = 10; size <= 400; size += 30) {
        const platform::RasterTexture* raster = SquareFrame(c, square, std::min(size, 400.0f));
        ASSERT_NE(raster, nullptr) << size;
        EXPECT_EQ(raster->width, 400) << size;
    }
    EXPECT_EQ(SquareFrame(c, square, 400)->width, 400);
    EXPECT_EQ(c.stats().rasterisations, 0u);
    EXPECT_EQ(c.stats().diskReads, 1u);
}

// A frame that only reads new pictures back from disk also reads back a picture it shows at rest at
// a new size, when that size is on disk, instead of drawing it stretched until the background made
// it; one not on disk is left to the background unless it is large (its stretched copies cost most).
TEST_F(SdlTextureCacheTest, AFrameReadingFromDiskAlsoReadsBackAPictureAtRestAtANewSize) {
    const auto disk = folder.path() / "cache";
    WriteBytes(folder.path() / "Other.svg", HalvesSvg("#00FF00", "#FF00FF"));
    WriteBytes(folder.path() / "Last.svg", HalvesSvg("#FFFF00", "#00FFFF"));
    const engine::Texture other = Texture("Other", 100, 100), last = Texture("Last", 100, 100);
    FrameWithDisk(disk, 500);
    auto& c = Cache(std::size_t{64} << 20, disk);
    c.BeginFrame();
    c.Prepare({{&square, 400, 400}, {&wide, 600, 300}, {&other, 300, 300}, {&last, 300, 300}});
    ASSERT_EQ(c.Get(square, 400, 400)->width, 400);
    ASSERT_EQ(c.Get(wide, 600, 300)->width, 600);
    ASSERT_EQ(c.Get(other, 300, 300)->width, 300);
    ASSERT_EQ(c.stats().rasterisations, 4u);

    cache.reset();
    auto& next = Cache(std::size_t{64} << 20, disk);
    next.BeginFrame();
    next.Prepare({{&square, 400, 400}});
    ASSERT_EQ(next.Get(square, 400, 400)->width, 400);
    next.BeginFrame();
    next.Prepare({{&square, 500, 500}, {&wide, 600, 300}});
    EXPECT_EQ(next.Get(square, 500, 500)->width, 500) << "read back with the new picture";
    EXPECT_EQ(next.stats().diskReads, 3u);

    next.BeginFrame();
    next.Prepare({{&square, 450, 450}, {&other, 300, 300}});
    EXPECT_NE(next.Get(square, 450, 450)->width, 450) << "not on disk: a stand-in, for the background to make";
    EXPECT_EQ(next.stats().diskReads, 4u);
    EXPECT_EQ(next.stats().rasterisations, 0u);

    next.BeginFrame();  // 600 x 600: over an eighth of a 1920 x 1080 window
    next.Prepare({{&square, 600, 600}, {&last, 300, 300}});
    EXPECT_EQ(next.Get(square, 600, 600)->width, 600) << "large: made with the frame's reads";
    EXPECT_EQ(next.stats().rasterisations, 1u);
}

// With a disk cache, a picture made ahead waits there and costs no memory until it is drawn; one
// already on disk is not made again.
TEST_F(SdlTextureCacheTest, APictureMadeAheadWaitsOnDiskUntilItIsDrawn) {
    const auto disk = folder.path() / "cache";
    auto& c = Cache(std::size_t{64} << 20, disk);
    for (int i = 0; i < 30 && DiskFiles(disk).empty(); ++i) {
        c.BeginFrame();
        c.Prefetch({{&square, 300, 300}});
        c.WaitForBackground();
    }
    c.BeginFrame();
    ASSERT_EQ(DiskFiles(disk).size(), 1u);
    EXPECT_EQ(c.stats().rasters, 0u) << "not in memory";
    EXPECT_EQ(c.stats().rasterisations, 1u);
    const platform::RasterTexture* raster = c.Get(square, 300, 300);
    ASSERT_NE(raster, nullptr);
    EXPECT_EQ(raster->width, 300);
    EXPECT_EQ(c.stats().rasterisations, 1u);
    EXPECT_EQ(c.stats().diskReads, 1u);

    auto& next = Cache(std::size_t{64} << 20, disk);  // a later run
    for (int i = 0; i < 10; ++i) {
        next.BeginFrame();
        next.Prefetch({{&square, 300, 300}});
        next.WaitForBackground();
    }
    EXPECT_EQ(next.stats().rasterisations + next.stats().diskReads + next.stats().rasters, 0u);
}

TEST_F(SdlTextureCacheTest, DamagedDiskRasterIsIgnoredAndRewritten) {
    const auto disk = folder.path() / "cache";
    FrameWithDisk(disk, 400);
    ASSERT_EQ(DiskFiles(disk).size(), 1u);
    const auto file = DiskFiles(disk).front();
    const auto size = std::filesystem::file_size(file);
    std::filesystem::resize_file(file, size / 2);  // as a crash mid-write would leave it

    EXPECT_EQ(FrameWithDisk(disk, 400).rasterisations, 1u);
    // The same path is checked, so the damaged file must be replaced under its own name and at its
    // full length. The third run then shows that the rewritten file can be read.
    EXPECT_EQ(std::filesystem::file_size(file), size);
    EXPECT_EQ(FrameWithDisk(disk, 400).diskReads, 1u);
}

TEST_F(SdlTextureCacheTest, SmallRastersStayOffTheDiskAndSettledSizesAreReadBackNextRun) {
    const auto disk = folder.path() / "cache";
    FrameWithDisk(disk, 24);  // 576 pixels: quicker to rasterise than to read back
    EXPECT_TRUE(DiskFiles(disk).empty());

    for (int run = 0; run < 2; ++run) {
        auto& c = Cache(std::size_t{64} << 20, disk);
        SquareFrame(c, square, 400);
        // The condition draws the frames, so the body is empty. It stops at the first frame that
        // shows 500, or after 20.
        for (int i = 0; i < 20 && SquareFrame(c, square, 500)->width != 500; ++i) {
        }
        EXPECT_EQ(SquareFrame(c, square, 500)->width, 500) << run;
        const auto stats = c.stats();
        cache.reset();
        EXPECT_EQ(DiskFiles(disk).size(), 2u) << run;
        // The first run makes 400 at once and 500 once it has settled; the second reads both from
        // disk. The file count stays at two, so reading back adds no further files.
        EXPECT_EQ(stats.rasterisations, run == 0 ? 2u : 0u) << run;
        EXPECT_EQ(stats.diskReads, run == 0 ? 0u : 2u) << run;
    }
}

TEST_F(SdlTextureCacheTest, MissingFileIsWarnedAboutOnce) {
    auto& c = Cache();
    const engine::Texture missing = Texture("Nowhere", 100, 100);
    for (int frame = 0; frame < 3; ++frame) {
        c.BeginFrame();
        // The failure is reported as null in every frame, yet logged in the first one alone, so a
        // missing picture does not fill the log while it is on screen.
        EXPECT_EQ(c.Get(missing, 100, 100), nullptr);
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u) << log.Text();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Nowhere"));
}

}  // namespace
}  // namespace velmira_test
