// A picture whose size changes, drawn as a window draws it: from stand-ins while the size moves,
// never rasterised every frame, and 1:1 from a raster of its exact size soon after it holds.
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/tween/Tween.h"
#include "platform/sdl/OffscreenRenderer.h"
#include "platform/sdl/TextureCache.h"
#include "platform/sdl/WorldRenderer.h"
#include "tests/platform/SdlTestSupport.h"

namespace velmira_test {
namespace {

class SdlSettleTest : public SdlWorldFixture {
protected:
    SdlSettleTest() {
        surface = SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_RGB888);
        renderer = SDL_CreateSoftwareRenderer(surface);
        platform::WorldRendererOptions options;  // as the window's: stand-ins while sizes change
        options.keepsPixels = true;
        options.clearColor = {0, 0, 0, 1};
        drawer = std::make_unique<platform::WorldRenderer>(renderer, null.log, options);
    }
    ~SdlSettleTest() override {
        drawer.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    // One frame at `scale`, then the background's share of work for it.
    void Frame(float scale) {
        picture->node().localScale = {scale, scale, 1};
        drawer->Draw(*world, world->viewport);
        SDL_RenderFlush(renderer);
        drawer->WaitForBackgroundRasters();
    }
    std::uint64_t rasterisations() const { return drawer->textureStats().rasterisations; }
    engine::ImageRGB24 Shown() const {
        engine::ImageRGB24 image{kSize, kSize, std::vector<std::uint8_t>(std::size_t{kSize} * kSize * 3)};
        SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGB24, image.pixels.data(), kSize * 3);
        return image;
    }

    static constexpr int kSize = 1080;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<platform::WorldRenderer> drawer;
    engine::TextureWidget* picture = &Picture("Halves", 0, 0, 200);
};

// A picture a widget may be given next, and a small hidden part of the screen, are made in the
// background while the screen plays, so the frame that shows them rasterises nothing; a large
// hidden one (primed at build time, or perhaps never shown) is left, and one the screen stops
// offering before its turn is never made.
TEST_F(SdlSettleTest, WhatTheScreenMayShowSoonIsMadeAheadAndCostsItsFrameNothing) {
    WriteBytes(folder.path() / "Next.svg", HalvesSvg("#00FF00", "#FF00FF"));
    WriteBytes(folder.path() / "Later.svg", HalvesSvg("#FFFF00", "#00FFFF"));
    WriteBytes(folder.path() / "Last.svg", HalvesSvg("#00FFFF", "#FFFF00"));
    picture->upcoming.push_back(resources.LoadTexture("Next"));
    WriteBytes(folder.path() / "Small.svg", SolidSvg("#00FF00"));
    auto& hidden = Picture("Small", 300, 300, 100);
    hidden.node().SetActive(false);
    auto& large = Picture("White", 0, 0, 1000);
    large.node().SetActive(false);
    Frame(1.0f);
    const std::uint64_t made = rasterisations();
    for (int i = 0; i < 40; ++i) {
        drawer->PrefetchFrom(*world, world->viewport);
        Frame(1.0f);
    }
    EXPECT_EQ(rasterisations(), made + 2) << "the next picture and the small hidden one, not the large";

    picture->SetTexture("Next");
    hidden.node().SetActive(true);
    Frame(1.0f);
    EXPECT_EQ(rasterisations(), made + 2) << "they were ready";
    EXPECT_EQ(drawer->lastStretchedCopies(), 0);
    EXPECT_PRED2(Near, PixelAt(Shown(), 460, 540), kGreen);
    for (int i = 0; i < 10; ++i) drawer->PrefetchFrom(*world, world->viewport), Frame(1.0f);
    EXPECT_EQ(rasterisations(), made + 2) << "never made twice";

    // Two offered and withdrawn at once: at most the one already begun is made.
    picture->upcoming = {resources.LoadTexture("Later"), resources.LoadTexture("Last")};
    drawer->PrefetchFrom(*world, world->viewport);
    picture->upcoming.clear();
    drawer->PrefetchFrom(*world, world->viewport);
    for (int i = 0; i < 40; ++i) Frame(1.0f);
    EXPECT_LE(rasterisations(), made + 3);
}

TEST_F(SdlSettleTest, GrowingPictureIsNotRasterisedEveryFrameAndIsCopiedOneToOneSoonAfterItSettles) {
    Frame(1.0f);
    ASSERT_EQ(rasterisations(), 1u) << null.log.Text();
    EXPECT_EQ(drawer->lastStretchedCopies(), 0) << "seen the first time: rasterised at its size";

    constexpr int kGrowFrames = 40;
    int stretched = 0;
    for (int i = 1; i <= kGrowFrames; ++i) {
        Frame(1.0f + 0.5f * i / kGrowFrames);
        stretched += drawer->lastStretchedCopies() > 0 ? 1 : 0;
    }
    EXPECT_LE(rasterisations(), 3u) << "a size in motion is drawn from a stand-in";
    EXPECT_GE(stretched, kGrowFrames - 2);

    int frames = 0;
    while (drawer->lastStretchedCopies() > 0 && frames < 20) {
        Frame(1.5f);
        ++frames;
    }
    EXPECT_LE(frames, platform::TextureCache::kSettleFrames + 4) << "drawn 1:1 a few frames after it settled";
    EXPECT_EQ(drawer->lastStretchedCopies(), 0);
    EXPECT_EQ(drawer->textureStats().background, 1u) << "its exact raster came from the background";

    // What the window shows is what an exact raster drawn at once shows.
    platform::OffscreenRenderer exact(null.log, [] {
        auto options = platform::OffscreenRenderer::ExactOptions();
        options.clearColor = {0, 0, 0, 1};
        return options;
    }());
    const auto want = exact.Render(*world, kSize, kSize);
    ASSERT_TRUE(want.has_value());
    const auto got = Shown();
    int differing = 0;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) differing += PixelAt(got, x, y) == PixelAt(*want, x, y) ? 0 : 1;
    EXPECT_EQ(differing, 0);
}

// A pop-in (a one-shot scale tween) is rasterised once, at the size it comes to rest at, and
// drawn from that raster on the way, overshoot included: none of the sizes it passes is made.
TEST_F(SdlSettleTest, APicturePoppingInIsMadeOnceAtTheSizeItComesToRestAt) {
    auto& tween = picture->node().AddComponent<engine::TweenScale>();
    tween.from = {0.3f, 0.3f, 1};
    tween.to = {1.5f, 1.5f, 1};
    constexpr int kFrames = 30;
    for (int i = 0; i <= kFrames; ++i) {
        const float t = float(i) / kFrames;
        Frame(0.3f + 1.2f * t + 0.6f * t * (1 - t));  // past 1.5 on the way, then back
    }
    tween.SetEnabled(false);
    Frame(1.5f);
    EXPECT_EQ(rasterisations(), 1u) << "made once, at rest";
    EXPECT_EQ(drawer->lastStretchedCopies(), 0) << "and copied 1:1 there";
}

// A frame that rasterises new pictures anyway (a screen's first) also makes a picture it shows
// at rest at a new size, rather than leaving it stretched for the background; a frame with
// nothing new leaves a new size to the background as before.
TEST_F(SdlSettleTest, AFrameThatRasterisesAlsoMakesAPictureAtRestAtANewSize) {
    Frame(1.0f);
    ASSERT_EQ(rasterisations(), 1u);
    WriteBytes(folder.path() / "Next.svg", HalvesSvg("#00FF00", "#FF00FF"));
    Picture("Next", 300, 300, 100);
    Frame(1.3f);
    EXPECT_EQ(rasterisations(), 3u) << "the new picture and the picture at its new size";
    EXPECT_EQ(drawer->lastStretchedCopies(), 0);

    Frame(1.6f);
    EXPECT_EQ(rasterisations(), 3u);
    EXPECT_GT(drawer->lastStretchedCopies(), 0) << "a stand-in while the size may still move";
}

}  // namespace
}  // namespace velmira_test
