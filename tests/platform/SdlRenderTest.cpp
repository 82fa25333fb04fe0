// The shared drawing code, through the offscreen renderer: what lands on which pixels.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include <tuple>
#include <vector>

#include "engine/fx/ParticleEmitter.h"
#include "engine/ui/ClipArea.h"
#include "platform/sdl/OffscreenRenderer.h"
#include "platform/sdl/SdlScreenCapture.h"
#include "platform/sdl/SvgRaster.h"
#include "tests/platform/SdlTestSupport.h"

namespace velmira_test {
namespace {

// Starts from the renderer's exact options and changes just the backdrop. Opaque black lets the
// tests compare undrawn pixels for equality instead of nearness.
platform::WorldRendererOptions BlackBackdrop() {
    auto options = platform::OffscreenRenderer::ExactOptions();
    options.clearColor = {0, 0, 0, 1};
    return options;
}

// Draws the fixture's world offscreen on a black backdrop. With the viewport at 1080 x 1080 one
// design pixel is one screen pixel, so expected places can be worked out by hand.
class SdlRenderTest : public SdlWorldFixture {
protected:
    // A fatal assertion cannot be used in a function that returns a value, so a failed render is
    // recorded here and a default image handed back.
    engine::ImageRGB24 Render() {
        auto image = renderer.Render(*world);
        EXPECT_TRUE(image.has_value()) << null.log.Text();
        return image.value_or(engine::ImageRGB24{});
    }
    // The base fixture is built before this member, so its logger is ready when the renderer takes
    // it.
    platform::OffscreenRenderer renderer{null.log, BlackBackdrop()};
};

TEST_F(SdlRenderTest, PictureLandsCentredOnItsNodeAtItsDesignSize) {
    // The design origin is pixel (540, 540) and design y runs upward, so the centre lands at 540 -
    // 200 = 340 across and 540 - 100 = 440 down; half of 200 on either side gives the ranges.
    Picture("Halves", -200, 100);  // covers x 240..440, y 340..540 on screen
    const auto image = Render();
    ASSERT_EQ(image.width, 1080);
    ASSERT_EQ(image.height, 1080);
    EXPECT_PRED2(Near, PixelAt(image, 250, 440), kRed);
    EXPECT_PRED2(Near, PixelAt(image, 430, 440), kBlue);
    EXPECT_PRED2(Near, PixelAt(image, 300, 350), kRed);
    // Just outside each edge, and far away: the backdrop.
    for (auto [x, y] : {std::pair{235, 440}, {445, 440}, {340, 335}, {340, 545}, {800, 800}})
        EXPECT_EQ(PixelAt(image, x, y), kBlack) << x << "," << y;
}

TEST_F(SdlRenderTest, HalfTurnAboutYMirrorsThePicture) {
    // Seen from behind, a picture is still drawn, with left and right swapped. It covers x
    // 240..440, so 260 is now in the blue half and 420 in the red one.
    Picture("Halves", -200, 0).node().SetLocalEulerAngles({0, 180, 0});
    Picture("Halves", 200, 0);  // unturned, for comparison
    const auto image = Render();
    EXPECT_PRED2(Near, PixelAt(image, 260, 540), kBlue);
    EXPECT_PRED2(Near, PixelAt(image, 420, 540), kRed);
    EXPECT_PRED2(Near, PixelAt(image, 660, 540), kRed);
    EXPECT_PRED2(Near, PixelAt(image, 820, 540), kBlue);
}

TEST_F(SdlRenderTest, QuarterTurnAboutZAndScaleFollowTheNode) {
    auto& widget = Picture("Halves", 0, 0);
    widget.node().SetLocalEulerAngles({0, 0, 90});  // counter-clockwise: the left half goes down
    widget.node().localScale = {0.5f, 0.5f, 1};     // 100 x 100 on screen
    const auto image = Render();
    // The scaled square covers 490..590 both ways. Row 580 is in its lower half, row 500 in its
    // upper half, and row 600 lies 10 pixels below it.
    EXPECT_PRED2(Near, PixelAt(image, 540, 580), kRed);
    EXPECT_PRED2(Near, PixelAt(image, 540, 500), kBlue);
    EXPECT_EQ(PixelAt(image, 540, 600), kBlack);
}

// Turned 10 degrees counter-clockwise: the red-blue seam runs from (524, 451) down to (556, 629).
// Drawn sheared, the seam leans as it would turned, while the top edge stays level at y 441
// where turned it would slope from (424, 459) up to (621, 424).
TEST_F(SdlRenderTest, ASlightlyTurnedPictureMayBeDrawnShearedWithItsUprightLinesTurned) {
    auto& widget = Picture("Halves", 0, 0);
    widget.node().SetLocalEulerAngles({0, 0, 10});
    widget.shearWhenTurned = true;
    const auto image = Render();
    for (auto [x, y, colour] : {std::tuple{512, 455, kRed}, {537, 455, kBlue}, {544, 625, kRed}, {568, 625, kBlue}})
        EXPECT_PRED2(Near, PixelAt(image, x, y), colour) << x << "," << y;
    EXPECT_PRED2(Near, PixelAt(image, 450, 448), kRed);
    EXPECT_EQ(PixelAt(image, 600, 435), kBlack);

    widget.shearWhenTurned = false;  // turned for real
    const auto turned = Render();
    EXPECT_EQ(PixelAt(turned, 450, 448), kBlack);
    EXPECT_PRED2(Near, PixelAt(turned, 600, 435), kBlue);
}

// Turned 30 degrees counter-clockwise, and the same mirrored left to right first: each half lands
// where the turn takes it and the corners of the unturned box keep the backdrop.
TEST_F(SdlRenderTest, ATurnedOrMirroredPictureFillsItsTurnedBoxOnly) {
    Picture("Green", 0, 0, 1080, -1);  // what the corners must keep showing
    auto& turned = Picture("Halves", -250, 0);
    turned.node().SetLocalEulerAngles({0, 0, 30});
    auto& mirrored = Picture("Halves", 250, 0);
    mirrored.node().SetLocalEulerAngles({0, 0, 30});
    mirrored.node().localScale = {-1, 1, 1};
    const auto image = Render();
    // Half-way out along the picture's turned x axis, both ways: (+-43, -+25) pixels off its centre.
    EXPECT_PRED2(Near, PixelAt(image, 290 - 43, 540 + 25), kRed);
    EXPECT_PRED2(Near, PixelAt(image, 290 + 43, 540 - 25), kBlue);
    EXPECT_PRED2(Near, PixelAt(image, 790 - 43, 540 + 25), kBlue);
    EXPECT_PRED2(Near, PixelAt(image, 790 + 43, 540 - 25), kRed);
    for (int centre : {290, 790})
        for (auto [dx, dy] : {std::pair{95, -95}, {-95, 95}, {97, 60}, {-97, -60}})
            EXPECT_EQ(PixelAt(image, centre + dx, 540 + dy), kGreen) << centre << " " << dx << "," << dy;
}

TEST_F(SdlRenderTest, EdgeOnPictureDrawsNothing) {
    Picture("Halves", 0, 0).node().SetLocalEulerAngles({0, 90, 0});
    const auto image = Render();
    // Turned by 90 degrees the picture has no width left. The samples reach 40 pixels past where
    // it would be unturned, 440..640, to catch a stray sliver.
    for (int x = 400; x < 680; x += 5) EXPECT_EQ(PixelAt(image, x, 540), kBlack) << x;
}

TEST_F(SdlRenderTest, ColourAndOpacityTintThePicture) {
    auto& widget = Picture("White", 0, 0);
    widget.color = {0, 0, 1, 1};
    widget.node().opacity = 0.5f;
    const auto image = Render();
    // The node's opacity multiplies the widget's alpha: half of blue 255 over black is 127.5,
    // which rounds to 128. The tolerance of 4 allows for rounding along the way.
    EXPECT_PRED3(NearWithin, PixelAt(image, 540, 540), (Rgb{0, 0, 128}), 4);
}

// The tint is multiplied into the raster and the picture copied plain; SDL's own colour
// modulation of the untinted raster over the same backdrop is the reference. The plain blend
// divides by 256 where the modulated one divides by 255: two steps of 255 at most apart.
TEST_F(SdlRenderTest, ABakedTintMatchesSdlsColourModulationToARoundingStep) {
    const std::string svg =
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"200\" height=\"200\" viewBox=\"0 0 200 200\">"
        "<defs><linearGradient id=\"g\" x1=\"0\" y1=\"0\" x2=\"1\" y2=\"1\"><stop offset=\"0\" "
        "stop-color=\"#FFFFFF\"/><stop offset=\"1\" stop-color=\"#3080C0\" "
        "stop-opacity=\"0.2\"/></linearGradient></defs>"
        "<rect width=\"200\" height=\"200\" fill=\"url(#g)\"/><circle cx=\"100\" cy=\"100\" r=\"60\" "
        "fill=\"#E0C040\"/></svg>";
    WriteBytes(folder.path() / "Cloth.svg", svg);
    const SDL_Color backdrop{90, 60, 120, 255}, tint{230, 110, 180, 255};
    platform::WorldRendererOptions options = platform::OffscreenRenderer::ExactOptions();
    options.clearColor = {backdrop.r / 255.0f, backdrop.g / 255.0f, backdrop.b / 255.0f, 1};
    platform::OffscreenRenderer baked(null.log, options);
    auto& cloth = Picture("Cloth", 0, 0);
    cloth.color = {tint.r / 255.0f, tint.g / 255.0f, tint.b / 255.0f, 1};
    const auto image = baked.Render(*world);
    ASSERT_TRUE(image.has_value()) << null.log.Text();

    platform::SvgRasterJob job(std::make_shared<const std::string>(svg), std::nullopt, 200, 200, 1 << 20, 1);
    bool opaque = false;
    job.RasteriseStrip(0);
    SDL_Surface* raster = job.Assemble(opaque);
    ASSERT_NE(raster, nullptr);
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 1080, 1080, 32, SDL_PIXELFORMAT_RGB888);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(target);
    SDL_SetRenderDrawColor(sdl, backdrop.r, backdrop.g, backdrop.b, 255);
    SDL_RenderClear(sdl);
    SDL_Texture* texture = SDL_CreateTextureFromSurface(sdl, raster);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
    const SDL_Rect to{440, 440, 200, 200};
    SDL_RenderCopy(sdl, texture, nullptr, &to);
    engine::ImageRGB24 reference{1080, 1080, std::vector<std::uint8_t>(1080 * 1080 * 3)};
    ASSERT_EQ(SDL_RenderReadPixels(sdl, nullptr, SDL_PIXELFORMAT_RGB24, reference.pixels.data(), 1080 * 3), 0);
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(target);
    SDL_FreeSurface(raster);

    int worst = 0;
    for (int y = 430; y < 650; ++y)
        for (int x = 430; x < 650; ++x) {
            const Rgb a = PixelAt(*image, x, y), b = PixelAt(reference, x, y);
            worst = std::max({worst, std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
        }
    EXPECT_LE(worst, 2);
    EXPECT_PRED3(NearWithin, PixelAt(*image, 540, 540), (Rgb{0xE0 * 230 / 255, 0xC0 * 110 / 255, 0x40 * 180 / 255}), 1);
}

TEST_F(SdlRenderTest, APngPictureIsTintedToo) {
    auto& widget = Picture("Green", 0, 0);
    widget.color = {1, 0.5f, 1, 1};
    EXPECT_PRED3(NearWithin, PixelAt(Render(), 540, 540), (Rgb{0, 128, 0}), 1);
}

// Only an opaque copy over the whole window hides what is under it: not one drawn see-through,
// nor one cut by a clip area.
TEST_F(SdlRenderTest, WhatIsUnderAPictureShowsWhereThePictureDoesNotCoverIt) {
    Picture("Green", 0, 0, 200, 0);
    auto& faded = Picture("White", 0, 0, 1080, 5);
    faded.color.a = 0.5f;
    EXPECT_PRED3(NearWithin, PixelAt(Render(), 540, 540), (Rgb{128, 255, 128}), 2);
    faded.color.a = 1;
    EXPECT_EQ(PixelAt(Render(), 540, 540), kWhite);
    engine::Node& half = world->CreateNode("Half");
    half.localPosition = {-270 * engine::kWorldPerDesignPixel, 0, 0};
    auto& clip = half.AddComponent<engine::ClipArea>();
    clip.width = 540;
    clip.height = 1080;
    faded.node().SetParent(&half);
    const auto image = Render();
    EXPECT_EQ(PixelAt(image, 500, 540), kWhite);
    EXPECT_EQ(PixelAt(image, 580, 540), kGreen);
}

TEST_F(SdlRenderTest, APictureOpaqueInItsMiddleIsWholeOverWhatIsUnderAndShowsItAtItsCorners) {
    // Its middle is copied without blending and its edges blended: the seams between the parts
    // must not show, and the parts must land where the picture stands.
    WriteBytes(folder.path() / "Rounded.svg", RoundedSvg("#3366CC"));
    Picture("Green", 0, 0, 800, 0);
    Picture("Rounded", -100, 50, 400, 1);  // covers x 240..640, y 290..690 on screen
    const auto image = Render();
    const Rgb blue{0x33, 0x66, 0xCC};
    for (auto [x, y] : {std::pair{440, 490}, {440, 291}, {440, 688}, {241, 490}, {638, 490}, {300, 330}, {600, 650}})
        EXPECT_EQ(PixelAt(image, x, y), blue) << x << "," << y;
    for (auto [x, y] : {std::pair{241, 291}, {638, 291}, {241, 688}, {638, 688}, {238, 490}, {642, 490}})
        EXPECT_EQ(PixelAt(image, x, y), kGreen) << x << "," << y;
}

TEST_F(SdlRenderTest, WhatAnOpaqueBandCoversIsLeftOutAndTheRestDrawn) {
    // The white backdrop is left out under the blue band across the bottom of the window, not
    // above it; the see-through circle over the band's edge blends over both.
    WriteBytes(folder.path() / "Blue.svg", SolidSvg("#3366CC"));
    WriteBytes(folder.path() / "Round.svg",
               "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"100\" viewBox=\"0 0 100 100\">"
               "<circle cx=\"50\" cy=\"50\" r=\"46\" fill=\"#FF00FF\" fill-opacity=\"0.6\"/></svg>");
    Picture("White", 0, 0, 1080, 0);
    auto& band = Picture("Blue", 0, -440, 1080, 1);  // rows 880..1080 on screen
    band.SetSize(1080, 200);
    Picture("Round", 0, -340, 200, 2);  // over the band's top edge
    const auto image = Render();
    const Rgb blue{0x33, 0x66, 0xCC};
    for (auto [x, y] : {std::pair{10, 881}, {1070, 1079}, {700, 950}})
        EXPECT_EQ(PixelAt(image, x, y), blue) << x << "," << y;
    for (auto [x, y] : {std::pair{10, 879}, {1070, 879}, {700, 100}})
        EXPECT_EQ(PixelAt(image, x, y), kWhite) << x << "," << y;
    const Rgb overWhite = PixelAt(image, 540, 840), overBlue = PixelAt(image, 540, 920);
    EXPECT_NE(overWhite, kWhite);
    EXPECT_NE(overBlue, blue);
    EXPECT_GT(overWhite.g, overBlue.g) << "the circle blends over white above the band and blue on it";
}

TEST_F(SdlRenderTest, HigherDepthDrawsInFrontWhateverTheTreeOrder) {
    // The picture with the higher depth is created first, so drawing in tree order would put green
    // on top and fail. Pixel 500 is in the red half, left of the centre.
    Picture("Halves", 0, 0, 200, /*depth*/ 5);
    Picture("Green", 0, 0, 200, /*depth*/ 1);
    const auto image = Render();
    EXPECT_PRED2(Near, PixelAt(image, 500, 540), kRed);
}

TEST_F(SdlRenderTest, SolidWidgetIsARectangleOfItsColourBlendedOverWhatIsBelow) {
    Picture("White", 0, 0, 400);
    auto& veil = world->CreateNode("Veil").AddComponent<engine::TextureWidget>();
    veil.solid = true;
    veil.color = {1, 0, 0, 0.5f};
    veil.SetSize(200, 200);  // x 440..640 on screen
    veil.depth = 1;
    const auto image = Render();
    EXPECT_PRED2(Near, PixelAt(image, 540, 540), (Rgb{255, 128, 128}));  // half red over white
    EXPECT_PRED2(Near, PixelAt(image, 700, 540), kWhite);                // beside it: the picture
    EXPECT_EQ(PixelAt(image, 900, 540), kBlack);                         // beyond: the backdrop
}

TEST_F(SdlRenderTest, HiddenNodeIsNotDrawn) {
    Picture("Green", 0, 0).node().SetActive(false);
    EXPECT_EQ(PixelAt(Render(), 540, 540), kBlack);
}

TEST_F(SdlRenderTest, PngPictureIsDrawnStretchedToTheWidget) {
    Picture("Green", 0, 0, 300);  // a 32 x 32 file over 300 x 300 pixels
    const auto image = Render();
    // The picture spans 390..690, so these points are 5 pixels inside opposite corners. Drawn at
    // its own 32 pixels it would reach only 524..556 and both would be black.
    EXPECT_PRED2(Near, PixelAt(image, 395, 395), kGreen);
    EXPECT_PRED2(Near, PixelAt(image, 685, 685), kGreen);
    EXPECT_EQ(PixelAt(image, 380, 540), kBlack);
}

TEST_F(SdlRenderTest, UnreadablePicturesAreWarnedAboutOnceAndDrawNothing) {
    WriteBytes(folder.path() / "Broken.svg", "this is not a picture");
    // Starts with the first four bytes of the PNG signature, so it looks like a PNG until its
    // contents are decoded.
    WriteBytes(folder.path() / "Garbage.png", "\x89PNG but not really");
    Picture("Green", 300, 300);
    Picture("Green", 0, 0).SetTexture(FileTexture("Broken", folder.path() / "Broken.svg"));
    Picture("Green", 0, 0).SetTexture(FileTexture("Garbage", folder.path() / "Garbage.png"));
    // Vanished after the resource was found.
    Picture("Green", 0, 0).SetTexture(FileTexture("Ghost", folder.path() / "Ghost.svg"));
    // Takes away what was logged during the setup, so that the lines counted below come from the
    // two renders.
    null.log.TakeNew();

    // Two frames are drawn and the warnings of both are counted together: a failure that was not
    // remembered would be reported again in the second.
    Render();
    const auto second = Render();
    EXPECT_PRED2(Near, PixelAt(second, 840, 240), kGreen);  // the good picture still draws
    EXPECT_EQ(PixelAt(second, 540, 540), kBlack);
    const auto lines = null.log.TakeNew();
    for (const char* name : {"Broken", "Garbage", "Ghost"}) {
        int mentions = 0;
        for (const auto& line : lines)
            if (line.level == engine::LogLevel::Warning && line.message.find(name) != std::string::npos) ++mentions;
        EXPECT_EQ(mentions, 1) << name << "\n" << null.log.Text();
    }
}

// Fill amounts, on a solid green picture covering 440..640 both ways.
struct FillCase {
    // Becomes the last part of the test's name, so it has to be unique in the suite and made of
    // letters and digits.
    const char* name;
    engine::FillDirection direction;
    float amount;
    bool invert;
    // Points that must be green, and points that must have stayed backdrop. Either list may be
    // empty, as in the cases for a full and an empty fill.
    std::vector<std::pair<int, int>> drawn, empty;
};

// Side points lie 25 pixels inside their edge and on a centre line, well away from a cut through
// the middle.
constexpr std::pair<int, int> kLeft{465, 540}, kRight{615, 540}, kTop{540, 465}, kBottom{540, 615};
// Corner points lie 65 pixels from the centre both ways, on the diagonals. Radial cuts at quarter
// turns run along the centre lines, so these points sit in the middle of a quadrant.
constexpr std::pair<int, int> kTopLeft{475, 475}, kTopRight{605, 475}, kBottomRight{605, 605}, kBottomLeft{475, 605};

class SdlFillTest : public SdlRenderTest, public testing::WithParamInterface<FillCase> {};

TEST_P(SdlFillTest, FillShowsOnlyItsPart) {
    const FillCase& c = GetParam();
    auto& widget = Picture("Green", 0, 0);
    widget.fillDirection = c.direction;
    widget.fillAmount = c.amount;
    widget.invertFill = c.invert;
    const auto image = Render();
    // Drawn points are compared with a tolerance, empty ones exactly: even a faint trace of the
    // removed part fails.
    for (auto [x, y] : c.drawn) EXPECT_PRED2(Near, PixelAt(image, x, y), kGreen) << "drawn at " << x << "," << y;
    for (auto [x, y] : c.empty) EXPECT_EQ(PixelAt(image, x, y), kBlack) << "empty at " << x << "," << y;
}

using engine::FillDirection;
INSTANTIATE_TEST_SUITE_P(
    Fills, SdlFillTest,
    testing::Values(
        FillCase{"HorizontalHalf", FillDirection::Horizontal, 0.5f, false, {kLeft, kTopLeft}, {kRight, kTopRight}},
        FillCase{"HorizontalHalfInverted", FillDirection::Horizontal, 0.5f, true, {kRight}, {kLeft}},
        FillCase{"VerticalHalfFromBottom", FillDirection::Vertical, 0.5f, false, {kBottom}, {kTop}},
        FillCase{"VerticalHalfInverted", FillDirection::Vertical, 0.5f, true, {kTop}, {kBottom}},
        FillCase{"RadialQuarterClockwiseFromTop",
                 FillDirection::Radial360,
                 0.25f,
                 false,
                 {kTopRight},
                 {kTopLeft, kBottomLeft, kBottomRight}},
        FillCase{"RadialQuarterInverted",
                 FillDirection::Radial360,
                 0.25f,
                 true,
                 {kTopLeft},
                 {kTopRight, kBottomLeft, kBottomRight}},
        FillCase{"RadialThreeQuarters",
                 FillDirection::Radial360,
                 0.75f,
                 false,
                 {kTopRight, kBottomRight, kBottomLeft},
                 {kTopLeft}},
        FillCase{"Empty", FillDirection::Horizontal, 0.0f, false, {}, {kLeft, kRight, kTop, kBottom}},
        FillCase{"Full", FillDirection::Radial360, 1.0f, false, {kTopLeft, kTopRight, kBottomLeft, kBottomRight}, {}}),
    [](const testing::TestParamInfo<FillCase>& info) { return std::string(info.param.name); });

TEST_F(SdlRenderTest, FillOfAMirroredPictureCutsTheMirroredSide) {
    auto& widget = Picture("Green", 0, 0);
    widget.fillAmount = 0.5f;  // the picture's own left half, which the half turn shows on the right
    widget.node().SetLocalEulerAngles({0, 180, 0});
    const auto image = Render();
    // The fill cuts the picture in its own space and the turn comes after, so the kept half, which
    // would cover 440..540, appears on 540..640.
    EXPECT_PRED2(Near, PixelAt(image, kRight.first, kRight.second), kGreen);
    EXPECT_EQ(PixelAt(image, kLeft.first, kLeft.second), kBlack);
}

// Labels: where the text's pixels are, by alignment.
class SdlLabelTest : public SdlRenderTest {
protected:
    // Puts the label at the origin, so its box is 540 plus or minus 400 across and 540 plus or
    // minus 70 down. The reference lets a test change the label between renders.
    engine::LabelWidget& Label(engine::TextAlign align) {
        engine::Node& node = world->CreateNode("Label");
        auto& label = node.AddComponent<engine::LabelWidget>();
        label.text = "Hi";
        label.fontSize = 100;
        label.SetSize(800, 140);  // x 140..940, y 470..610
        label.alignment = align;
        return label;
    }
    // Mean x of bright pixels and how many lie outside the label's box.
    static std::pair<double, int> Ink(const engine::ImageRGB24& image, Rgb colour) {
        double sum = 0;
        int count = 0, outside = 0;
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x)
                if (NearWithin(PixelAt(image, x, y), colour, 60)) {
                    // The box is widened by 10 pixels on each side, so soft glyph edges and small
                    // overhangs do not count as text outside it.
                    const bool inBox = x >= 130 && x <= 950 && y >= 460 && y <= 620;
                    // Pixels inside feed the mean, pixels outside only their own count, so stray
                    // ink cannot shift the mean unnoticed.
                    inBox ? (sum += x, ++count) : ++outside;
                }
        // A mean of -1 stands for no ink in the box. Real means are at least 130, so callers can
        // test for a value above 0.
        return {count ? sum / count : -1, outside};
    }
};

TEST_F(SdlLabelTest, TextIsDrawnInsideItsBoxAtItsAlignment) {
    auto& label = Label(engine::TextAlign::Left);
    const auto left = Ink(Render(), kWhite);
    label.alignment = engine::TextAlign::Center;
    const auto centre = Ink(Render(), kWhite);
    label.alignment = engine::TextAlign::Right;
    const auto right = Ink(Render(), kWhite);
    // Checked first because a mean of -1 would pass the "less than 300" test below.
    ASSERT_GT(left.first, 0) << "no text drawn\n" << null.log.Text();
    // Two letters at this size are far narrower than the 800-pixel box. Left and right get the
    // same slack, 160 pixels from their edges: 140 + 160 = 300 and 940 - 160 = 780.
    EXPECT_LT(left.first, 300);
    EXPECT_NEAR(centre.first, 540, 40);
    EXPECT_GT(right.first, 780);
    // The counts cannot be negative, so a sum of zero means that none of the three renders put
    // text outside the box.
    EXPECT_EQ(left.second + centre.second + right.second, 0);
}

TEST_F(SdlLabelTest, OutlineSurroundsTheTextInItsOwnColour) {
    auto& label = Label(engine::TextAlign::Center);
    label.outlineColor = {1, 0, 0, 1};
    label.outlineWidth = 6;
    const auto image = Render();
    // Red and white are 255 apart in green and blue, far beyond the tolerance of 60, so no pixel
    // can pass for both the outline and the text.
    EXPECT_GT(Ink(image, kRed).first, 0) << "no outline drawn";
    EXPECT_GT(Ink(image, kWhite).first, 0) << "no text drawn";
}

TEST_F(SdlRenderTest, ParticlesAreDrawnAtTheirPositionsInTheEmitterColour) {
    WriteBytes(folder.path() / "Dot.svg", SolidSvg("#FFFFFF", 64));
    engine::Node& node = world->CreateNode("Sparkles");
    node.localPosition = {300 * engine::kWorldPerDesignPixel, 300 * engine::kWorldPerDesignPixel, 0};
    auto& emitter = node.AddComponent<engine::ParticleEmitter>();
    emitter.texturePath = "Dot";
    emitter.speedMin = emitter.speedMax = 0;
    emitter.sizeMin = emitter.sizeMax = 40;
    emitter.color = {0, 1, 0, 1};
    emitter.Emit(3);
    const auto image = Render();
    EXPECT_PRED2(Near, PixelAt(image, 840, 240), kGreen);  // design (300, 300)
    EXPECT_EQ(PixelAt(image, 840, 270), kBlack);           // beyond the 40-pixel square
    EXPECT_EQ(PixelAt(image, 540, 540), kBlack);
}

TEST_F(SdlRenderTest, WiderViewportShowsMoreAtTheSidesWithoutStretching) {
    Picture("Halves", 0, 0);
    // The height stays 1080 and so does the scale; the extra width just moves the centre to 960.
    // The picture then covers 860..1060.
    auto image = renderer.Render(*world, 1920, 1080);
    ASSERT_TRUE(image);
    // Same 200-pixel square, centred on 960 now.
    EXPECT_PRED2(Near, PixelAt(*image, 870, 540), kRed);
    EXPECT_PRED2(Near, PixelAt(*image, 1050, 540), kBlue);
    // Stretched along with the viewport, the picture would be about 356 pixels wide and cover this
    // column; 855 is black only if the width stayed 200.
    EXPECT_EQ(PixelAt(*image, 855, 540), kBlack);
    EXPECT_EQ(PixelAt(*image, 1065, 540), kBlack);
}

// Capture of a world drawn offscreen, and PNG encoding.
TEST_F(SdlRenderTest, CaptureIsTheScreenSizeAndItsPngDecodesToTheSamePixels) {
    // An offscreen capture takes its size from the world's viewport, not from the renderer, so a
    // size unlike the other tests' shows where it came from.
    world->viewport.width = 320;
    world->viewport.height = 180;
    Picture("Halves", 0, 0);
    platform::SdlScreenCapture capture(renderer);
    EXPECT_FALSE(capture.Capture()) << "nothing to capture without a world";
    capture.Attach(world.get());
    const auto image = capture.Capture();
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 320);
    EXPECT_EQ(image->height, 180);
    // Three bytes a pixel with no padding at the end of a row: 172800 bytes.
    ASSERT_EQ(image->pixels.size(), 320u * 180u * 3u);

    const auto png = capture.EncodePng(*image);
    const std::vector<std::uint8_t> signature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // An 8-byte signature and a 25-byte IHDR chunk (length, type, 13 bytes of data, checksum) make
    // 33, which keeps the reads below within bounds.
    ASSERT_GE(png.size(), 33u);
    EXPECT_TRUE(std::equal(signature.begin(), signature.end(), png.begin()));
    // IHDR data starts at byte 16: width and height take eight bytes, the bit depth is byte 24 and
    // the colour type byte 25.
    EXPECT_EQ(png[25], 2) << "IHDR colour type: RGB, no alpha channel";
    const auto decoded = platform::DecodePng(png);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->width, 320);
    EXPECT_EQ(decoded->height, 180);
    EXPECT_TRUE(decoded->pixels == image->pixels);
}

TEST(SdlPngTest, MalformedImagesEncodeToNothing) {
    EXPECT_TRUE(platform::EncodePng({}).empty());
    // A 4 x 4 image needs 4 * 4 * 3 = 48 bytes. With 10, the encoder has to refuse before it reads
    // past the end.
    EXPECT_TRUE(platform::EncodePng({4, 4, std::vector<std::uint8_t>(10)}).empty());
    EXPECT_FALSE(platform::DecodePng({1, 2, 3}));
}

}  // namespace
}  // namespace velmira_test

namespace velmira_test {
namespace {

// SDL's software triangle filler crashes on large triangles from large textures; the renderer
// cuts them up. These would take the test binary down without that.
TEST_F(SdlRenderTest, LargeTurnedAndRadiallyFilledPicturesDrawWholeOnTheSoftwareRenderer) {
    auto& turned = Picture("White", 0, 0, 1000);
    turned.node().SetLocalEulerAngles({0, 0, 20});
    auto image = Render();
    // Points up to 240 pixels from the centre are inside a 1000-pixel square at any angle, so a
    // black one means a gap between the pieces. The corner point (30, 30) is 721 pixels away,
    // beyond the 707 of the half diagonal.
    for (auto [x, y] : {std::pair{540, 540}, {300, 540}, {780, 540}, {540, 300}, {540, 780}})
        EXPECT_PRED2(Near, PixelAt(image, x, y), kWhite) << x << "," << y;
    EXPECT_EQ(PixelAt(image, 30, 30), kBlack);

    // The turn is undone first, so that the radial fill is tested alone, on a square covering
    // 40..1040.
    turned.node().SetLocalEulerAngles({0, 0, 0});
    turned.fillDirection = engine::FillDirection::Radial360;
    // 0.6 of a turn is 216 degrees. The white points lie at about 34, 148, 179 and 135 degrees
    // clockwise from the top; the black ones at 315, 270 and 350.
    turned.fillAmount = 0.6f;  // clockwise from twelve o'clock to a little past half past
    image = Render();
    for (auto [x, y] : {std::pair{700, 300}, {700, 800}, {545, 900}, {560, 560}})
        EXPECT_PRED2(Near, PixelAt(image, x, y), kWhite) << x << "," << y;
    for (auto [x, y] : {std::pair{300, 300}, {200, 540}, {500, 300}})
        EXPECT_EQ(PixelAt(image, x, y), kBlack) << x << "," << y;
}

}  // namespace
}  // namespace velmira_test

namespace velmira_test {
namespace {

// A list scrolled under a clip area shows only what lies inside it, upright copies and turned
// pictures (triangles) alike.
TEST_F(SdlRenderTest, ClipAreaCutsWhatItsNodeAndChildrenDraw) {
    // The area node stays at the origin, so a child's position means the same relative to it as
    // relative to the world.
    engine::Node& area = world->CreateNode("Area");
    auto& clip = area.AddComponent<engine::ClipArea>();
    clip.width = 200;  // screen x 440..640, y 440..640
    clip.height = 200;
    auto& upright = Picture("White", -100, 0, 200);  // x 340..540
    upright.node().SetParent(&area);
    // Centred on pixel 640, the clip's right edge, so about half of it has to be cut. The turn
    // sends it down the triangle path instead of a plain copy.
    auto& turned = Picture("Green", 100, 0, 200);
    turned.node().SetParent(&area);
    turned.node().SetLocalEulerAngles({0, 0, 10});
    const auto image = Render();
    // Each pair of points lies 10 pixels inside and 10 pixels outside a clip edge, at 440 and at
    // 640. The outer points are within their pictures, so only the clip can make them black.
    EXPECT_PRED2(Near, PixelAt(image, 450, 540), kWhite);
    EXPECT_EQ(PixelAt(image, 430, 540), kBlack) << "cut at the left edge";
    EXPECT_PRED2(Near, PixelAt(image, 630, 540), kGreen);
    EXPECT_EQ(PixelAt(image, 650, 540), kBlack) << "the turned picture is cut too";
    EXPECT_EQ(PixelAt(image, 600, 430), kBlack) << "and above";
}

}  // namespace
}  // namespace velmira_test
