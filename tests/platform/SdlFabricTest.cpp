// Pictures drawn in a fabric (engine::Repaint): colours swapped once in the SVG, a print only where
// the picture shows its printed colour (never over what is drawn above it, never outside), at the
// picture's own scale; made off the frame, cached apart from the plain picture, on disk too.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/sdl/SvgColours.h"
#include "platform/sdl/TextureCache.h"
#include "platform/sdl/WorldRenderer.h"
#include "tests/platform/SdlTestSupport.h"

namespace velmira_test {
namespace {

// ---- colours in the SVG text ----

struct SwapCase {
    const char* name;
    std::string svg, expected;
};

class SvgColourSwapTest : public testing::TestWithParam<SwapCase> {};

TEST_P(SvgColourSwapTest, EveryColourPassesThroughTheSwapsOnce) {
    // Rose and Sky trade places: a colour swapped is never swapped again.
    const std::vector<engine::ColourSwap> swaps{{0xFF8DBA, 0x9AD8FF}, {0x9AD8FF, 0xFF8DBA}};
    EXPECT_EQ(platform::SwapSvgColours(GetParam().svg, swaps), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Forms, SvgColourSwapTest,
    testing::Values(SwapCase{"Attributes", R"(<path fill="#FF8DBA" stroke='#9AD8FF'/>)",
                             R"(<path fill="#9AD8FF" stroke='#FF8DBA'/>)"},
                    SwapCase{"Style", R"(<path style="fill:#ff8dba;stroke: #9ad8ff"/>)",
                             R"(<path style="fill:#9AD8FF;stroke: #FF8DBA"/>)"},
                    SwapCase{"GradientStops", R"(<stop offset="0" stop-color="#FF8DBA"/><stop stop-color="#9AD8FF"/>)",
                             R"(<stop offset="0" stop-color="#9AD8FF"/><stop stop-color="#FF8DBA"/>)"},
                    SwapCase{"OtherColoursAndReferences",
                             R"~(<path fill="url(#FF8DBA)" stroke="#4E2F55"/><rect fill="#FF8DBAAA"/>)~",
                             R"~(<path fill="url(#FF8DBA)" stroke="#4E2F55"/><rect fill="#FF8DBAAA"/>)~"}),
    [](const testing::TestParamInfo<SwapCase>& info) { return std::string(info.param.name); });

// ---- pictures ----

// A 200 x 200 body in Rose with a shade on its right, a white trim across it, a half-clear
// highlight and an Ink outline over all of them.
constexpr const char* kBodySvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="200" viewBox="0 0 200 200">)"
    R"(<rect x="40" y="40" width="120" height="120" fill="#FF8DBA"/>)"
    R"(<rect x="130" y="40" width="30" height="120" fill="#E8649A"/>)"
    R"(<rect x="40" y="96" width="120" height="8" fill="#FFFFFF"/>)"
    R"(<rect x="50" y="50" width="20" height="20" fill="#FFFFFF" opacity="0.5"/>)"
    R"(<rect x="40" y="40" width="120" height="120" fill="none" stroke="#4E2F55" stroke-width="8"/>)"
    "</svg>";
// 20 x 20: a green column on the left half, clear on the right.
constexpr const char* kTileSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="20" viewBox="0 0 20 20">)"
    R"(<rect width="10" height="20" fill="#00FF00"/></svg>)";

constexpr Rgb kRose{255, 141, 186}, kSky{154, 216, 255}, kShade{232, 100, 154}, kInk{78, 47, 85}, kYellow{255, 255, 0},
    kBackdrop{16, 32, 48};

class SdlFabricTest : public testing::Test {
protected:
    SdlFabricTest() {
        UseHeadlessSdlDrivers();
        surface = SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_RGB888);
        renderer = SDL_CreateSoftwareRenderer(surface);
        WriteBytes(folder.path() / "Body.svg", kBodySvg);
        WriteBytes(folder.path() / "Tile.svg", kTileSvg);
        body = {"Body", folder.path() / "Body.svg", 200, 200};
        tile = std::make_shared<engine::Texture>(engine::Texture{"Tile", folder.path() / "Tile.svg", 20, 20});
    }
    ~SdlFabricTest() override {
        cache.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    platform::TextureCache& Cache(bool exact, std::filesystem::path disk = {}) {
        cache.reset();  // a previous cache finishes its disk writes first
        cache = std::make_unique<platform::TextureCache>(renderer, log, std::size_t{64} << 20, disk, exact);
        return *cache;
    }
    // Sky for Rose, the print (its green made yellow) on what was Rose.
    engine::Repaint SkyWithPrint() const {
        engine::Repaint repaint;
        repaint.swaps = {{0xFF8DBA, 0x9AD8FF}};
        repaint.print = engine::Print{tile, {{0x00FF00, 0xFFFF00}}, 0xFF8DBA, 1.0f, {}};
        return repaint;
    }
    // The raster `c` gives for the body at size x size, drawn 1:1 over the backdrop.
    const platform::RasterTexture* Frame(platform::TextureCache& c, int size, const engine::Repaint* repaint) {
        c.BeginFrame();
        const platform::RasterTexture* raster = c.Get(body, float(size), float(size), platform::kNoTint, repaint);
        SDL_SetRenderDrawColor(renderer, Uint8(kBackdrop.r), Uint8(kBackdrop.g), Uint8(kBackdrop.b), 255);
        SDL_RenderClear(renderer);
        if (raster) {
            const SDL_Rect to{0, 0, raster->width, raster->height};
            SDL_RenderCopy(renderer, raster->texture, nullptr, &to);
        }
        SDL_RenderFlush(renderer);
        return raster;
    }
    engine::ImageRGB24 Shown() const {
        engine::ImageRGB24 image{kSize, kSize, std::vector<std::uint8_t>(std::size_t{kSize} * kSize * 3)};
        SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGB24, image.pixels.data(), kSize * 3);
        return image;
    }

    static constexpr int kSize = 400;
    TempFolder folder;
    platform::MemoryLogger log;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<platform::TextureCache> cache;
    engine::Texture body;
    std::shared_ptr<engine::Texture> tile;
};

struct Spot {
    const char* what;
    int x, y;  // in the body's canvas units
    Rgb expected;
};

// Canvas x 82 and 62 lie in the tile's green column (x mod 20 < 10), 92 in its clear one.
const Spot kSpots[] = {
    {"body under the print", 82, 120, kYellow},
    {"body between the print", 92, 120, kSky},
    {"outline", 40, 120, kInk},
    {"trim", 82, 100, kWhite},
    {"shade", 142, 120, kShade},
    {"half-clear highlight over the print", 62, 60, {255, 255, 128}},
    {"outside", 22, 22, kBackdrop},
};

class SdlFabricSizeTest : public SdlFabricTest, public testing::WithParamInterface<int> {};

// At half, full and double size (one strip, two, five), the print repeats at the picture's own
// scale and shows only where the body's colour does.
TEST_P(SdlFabricSizeTest, PrintShowsOnlyWhereItsColourDoesAtThePicturesScale) {
    const int size = GetParam();
    const engine::Repaint repaint = SkyWithPrint();
    ASSERT_NE(Frame(Cache(/*exact=*/true), size, &repaint), nullptr) << log.Text();
    const engine::ImageRGB24 shown = Shown();
    const float scale = size / 200.0f;
    for (const Spot& spot : kSpots) {
        const Rgb got = PixelAt(shown, int(spot.x * scale), int(spot.y * scale));
        EXPECT_PRED3(NearWithin, got, spot.expected, 6) << spot.what << " at size " << size << ": " << got;
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, SdlFabricSizeTest, testing::Values(100, 200, 400));

TEST_F(SdlFabricTest, AnEmptyRepaintIsThePlainPicture) {
    auto& c = Cache(/*exact=*/true);
    const platform::RasterTexture* plain = Frame(c, 200, nullptr);
    ASSERT_NE(plain, nullptr) << log.Text();
    SDL_Texture* texture = plain->texture;
    engine::Repaint none;
    engine::Repaint tileless;
    tileless.print = engine::Print{};  // a print with no tile prints nothing
    for (const engine::Repaint* repaint : {&none, &tileless}) {
        EXPECT_TRUE(repaint->empty());
        EXPECT_EQ(repaint->Key(), "");
        const platform::RasterTexture* got = Frame(c, 200, repaint);
        ASSERT_NE(got, nullptr);
        EXPECT_EQ(got->texture, texture) << "the plain picture's own raster";
    }
    EXPECT_EQ(c.stats().rasterisations, 1u);
}

TEST_F(SdlFabricTest, ASwapAloneChangesExactlyItsColour) {
    auto& c = Cache(/*exact=*/true);
    ASSERT_NE(Frame(c, 200, nullptr), nullptr) << log.Text();
    const engine::ImageRGB24 plain = Shown();
    engine::Repaint repaint;
    repaint.swaps = {{0xFF8DBA, 0x9AD8FF}};
    ASSERT_NE(Frame(c, 200, &repaint), nullptr);
    const engine::ImageRGB24 swapped = Shown();
    int rose = 0, kept = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x) {
            const Rgb before = PixelAt(plain, x, y), after = PixelAt(swapped, x, y);
            if (before == kRose) {
                ++rose;
                EXPECT_PRED3(NearWithin, after, kSky, 1) << x << "," << y;
            } else if (before == kInk || before == kWhite || before == kShade || before == kBackdrop) {
                ++kept;
                EXPECT_EQ(after, before) << x << "," << y;
            }
        }
    EXPECT_GT(rose, 5000);
    EXPECT_GT(kept, 20000);
}

// Off the frame: the first frames draw the plain picture, then the repaint the picture showed last,
// while the background makes the new one; a repaint once made is drawn from its raster.
TEST_F(SdlFabricTest, ARepaintIsMadeInTheBackgroundWhileTheOneBeforeStandsIn) {
    auto& c = Cache(/*exact=*/false);
    const platform::RasterTexture* first = Frame(c, 200, nullptr);
    ASSERT_NE(first, nullptr) << log.Text();
    SDL_Texture* plain = first->texture;
    ASSERT_EQ(c.stats().rasterisations, 1u);

    auto waitFor = [&](const engine::Repaint& repaint, SDL_Texture* standIn) {
        for (int frame = 0; frame < 60; ++frame) {
            const platform::RasterTexture* got = Frame(c, 200, &repaint);
            if (!got) return static_cast<SDL_Texture*>(nullptr);
            if (got->texture != standIn) return got->texture;
            EXPECT_EQ(c.standIns(), 1);
            c.WaitForBackground();
        }
        return static_cast<SDL_Texture*>(nullptr);
    };
    const engine::Repaint sky = SkyWithPrint();
    SDL_Texture* skyTexture = waitFor(sky, plain);
    ASSERT_NE(skyTexture, nullptr) << "made in the background";
    EXPECT_EQ(c.stats().background, 1u);
    EXPECT_EQ(c.stats().rasterisations, 2u) << "nothing but the plain picture was made in a frame";
    EXPECT_PRED3(NearWithin, PixelAt(Shown(), 82, 120), kYellow, 6);

    engine::Repaint mint = SkyWithPrint();
    mint.swaps = {{0xFF8DBA, 0xA3EBCB}};
    ASSERT_NE(waitFor(mint, skyTexture), nullptr) << "the sky one stands in meanwhile";
    EXPECT_PRED3(NearWithin, PixelAt(Shown(), 92, 120), (Rgb{163, 235, 203}), 6);
    EXPECT_EQ(c.stats().background, 2u);

    EXPECT_EQ(Frame(c, 200, &sky)->texture, skyTexture) << "cached";
    EXPECT_EQ(Frame(c, 200, nullptr)->texture, plain) << "the plain picture is kept apart";
    EXPECT_EQ(c.standIns(), 0);
}

// On disk a repaint is a picture of its own: it never reads back as the plain picture or another
// repaint, and an edited tile is rasterised again.
TEST_F(SdlFabricTest, TheDiskKeepsRepaintsApartAndAnEditedTileIsNotReadStale) {
    const std::filesystem::path disk = folder.path() / "rasters";
    const engine::Repaint sky = SkyWithPrint();
    {
        auto& c = Cache(/*exact=*/true, disk);
        ASSERT_NE(Frame(c, 200, &sky), nullptr) << log.Text();
        ASSERT_NE(Frame(c, 200, nullptr), nullptr);
        EXPECT_EQ(c.stats().rasterisations, 2u);
    }
    {
        auto& c = Cache(/*exact=*/true, disk);
        ASSERT_NE(Frame(c, 200, nullptr), nullptr);
        EXPECT_PRED3(NearWithin, PixelAt(Shown(), 82, 120), kRose, 6);
        ASSERT_NE(Frame(c, 200, &sky), nullptr);
        EXPECT_PRED3(NearWithin, PixelAt(Shown(), 82, 120), kYellow, 6);
        EXPECT_EQ(c.stats().rasterisations, 0u);
        EXPECT_EQ(c.stats().diskReads, 2u);
    }
    WriteBytes(folder.path() / "Tile.svg",
               R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="20" viewBox="0 0 20 20">)"
               R"(<rect width="10" height="20" fill="#FF0000"/></svg>)");
    auto& c = Cache(/*exact=*/true, disk);
    ASSERT_NE(Frame(c, 200, &sky), nullptr);
    EXPECT_PRED3(NearWithin, PixelAt(Shown(), 82, 120), kRed, 6);
    EXPECT_EQ(c.stats().rasterisations, 1u);
}

struct BadPrint {
    const char* name;
    const char* tile;  // a file in the test's folder
    float scale, x;
    const char* warning;
};

class SdlFabricBadPrintTest : public SdlFabricTest, public testing::WithParamInterface<BadPrint> {};

// A print that cannot be laid draws the picture in its colours, unprinted, and says why once.
TEST_P(SdlFabricBadPrintTest, DrawsThePictureUnprintedWithAWarning) {
    const BadPrint& bad = GetParam();
    WriteBytes(folder.path() / "Broken.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\"><rect");
    engine::Repaint repaint = SkyWithPrint();
    repaint.print->tile = std::make_shared<engine::Texture>(
        engine::Texture{bad.tile, folder.path() / (std::string(bad.tile) + ".svg"), 20, 20});
    repaint.print->scale = bad.scale;
    repaint.print->offset.x = bad.x;
    auto& c = Cache(/*exact=*/true);
    ASSERT_NE(Frame(c, 200, &repaint), nullptr) << log.Text();
    ASSERT_NE(Frame(c, 200, &repaint), nullptr) << log.Text();
    EXPECT_PRED3(NearWithin, PixelAt(Shown(), 82, 120), kSky, 6);
    const std::string text = log.Text();
    const std::size_t at = text.find(bad.warning);
    EXPECT_NE(at, std::string::npos) << text;
    EXPECT_EQ(text.find(bad.warning, at + 1), std::string::npos) << "once: " << text;
}

INSTANTIATE_TEST_SUITE_P(Prints, SdlFabricBadPrintTest,
                         testing::Values(BadPrint{"MissingTile", "Gone", 1, 0, "Could not read print \"Gone\""},
                                         BadPrint{"BrokenTile", "Broken", 1, 0, "Could not read print \"Broken\""},
                                         BadPrint{"NoScale", "Tile", 0, 0, "does not fit picture \"Body\""},
                                         BadPrint{"NotANumber", "Tile", std::nanf(""), 0,
                                                  "does not fit picture \"Body\""},
                                         BadPrint{"HugeTile", "Tile", 1e9f, 0, "does not fit picture \"Body\""},
                                         BadPrint{"OffsetNowhere", "Tile", 1, std::numeric_limits<float>::infinity(),
                                                  "does not fit picture \"Body\""}),
                         [](const testing::TestParamInfo<BadPrint>& info) { return std::string(info.param.name); });

// ---- a chooser's swatches ----

class SdlFabricWorldTest : public SdlWorldFixture {
protected:
    SdlFabricWorldTest() {
        surface = SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_RGB888);
        renderer = SDL_CreateSoftwareRenderer(surface);
        platform::WorldRendererOptions options;  // as the window's: stand-ins, a background worker
        options.keepsPixels = true;
        options.clearColor = {0, 0, 0, 1};
        drawer = std::make_unique<platform::WorldRenderer>(renderer, null.log, options);
        WriteBytes(folder.path() / "Body.svg", kBodySvg);
        WriteBytes(folder.path() / "Tile.svg", kTileSvg);
    }
    ~SdlFabricWorldTest() override {
        drawer.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    void Frame() {
        drawer->PrefetchFrom(*world, world->viewport);
        drawer->Draw(*world, world->viewport);
        SDL_RenderFlush(renderer);
        drawer->WaitForBackgroundRasters();
    }
    engine::ImageRGB24 Shown() const {
        engine::ImageRGB24 image{kSize, kSize, std::vector<std::uint8_t>(std::size_t{kSize} * kSize * 3)};
        SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGB24, image.pixels.data(), kSize * 3);
        return image;
    }
    engine::Repaint Fabric(std::uint32_t colour) {
        engine::Repaint repaint;
        repaint.swaps = {{0xFF8DBA, colour}};
        repaint.print = engine::Print{resources.LoadTexture("Tile"), {}, 0xFF8DBA, 1.0f, {}};
        return repaint;
    }

    static constexpr int kSize = 1080;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<platform::WorldRenderer> drawer;
};

// The repaints a widget may be given next are made ahead, so the frame that shows the one
// tapped makes nothing and draws it at once.
TEST_F(SdlFabricWorldTest, UpcomingRepaintsAreMadeAheadSoATapShowsItsFabricAtOnce) {
    engine::TextureWidget& dress = Picture("Body", 0, 0, 400);
    dress.upcomingRepaints = {Fabric(0x9AD8FF), Fabric(0xA3EBCB)};
    Frame();
    const std::uint64_t made = drawer->textureStats().rasterisations;
    for (int i = 0; i < 60; ++i) Frame();
    EXPECT_EQ(drawer->textureStats().rasterisations, made + 2) << "both swatches' looks";

    dress.repaint = dress.upcomingRepaints[1];
    drawer->Draw(*world, world->viewport);
    SDL_RenderFlush(renderer);
    EXPECT_EQ(drawer->textureStats().rasterisations, made + 2) << "it was ready";
    EXPECT_EQ(drawer->lastStretchedCopies(), 0);
    // The 400-pixel widget's canvas x 92 (between the print) and 82 (under it), y 120.
    const engine::ImageRGB24 shown = Shown();
    EXPECT_PRED3(NearWithin, PixelAt(shown, 340 + 184, 340 + 240), (Rgb{163, 235, 203}), 6);
    EXPECT_PRED3(NearWithin, PixelAt(shown, 340 + 164, 340 + 240), kGreen, 6);
}

// A screen readies the fabric of a picture the next one shows: a hidden widget's repaint is made
// ahead however large it is (a plain picture that large would be left to the rasters primed at
// build time), so the screen that shows it draws the fabric from its first frame.
TEST_F(SdlFabricWorldTest, AHiddenRepaintIsMadeAheadHoweverLarge) {
    engine::TextureWidget& next = Picture("Body", 0, 0, 800);
    next.repaint = Fabric(0xA3EBCB);
    next.node().SetActive(false);
    Frame();
    for (int i = 0; i < 120; ++i) Frame();
    const std::uint64_t made = drawer->textureStats().rasterisations;
    EXPECT_EQ(made, 1u) << "made ahead";

    next.node().SetActive(true);
    drawer->Draw(*world, world->viewport);
    SDL_RenderFlush(renderer);
    EXPECT_EQ(drawer->textureStats().rasterisations, made) << "it was ready";
    // Canvas x 92 (between the print), y 120, of the 800-pixel widget at 140..940.
    EXPECT_PRED3(NearWithin, PixelAt(Shown(), 140 + 368, 140 + 480), (Rgb{163, 235, 203}), 6);
}

}  // namespace
}  // namespace velmira_test
