// Particles turned ahead: a copy made once and drawn 1:1 shows the pixels of turning the picture
// in the frame, at the same place; the byte budget drops the oldest copies but never one drawn
// in the frame at hand.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/sdl/TurnedCopies.h"

namespace velmira_test {
namespace {

constexpr int kSide = 96;  // the target
constexpr int kCentre = 48;

class SdlTurnedCopiesTest : public testing::Test {
protected:
    SdlTurnedCopiesTest() {
        surface = SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = SDL_CreateSoftwareRenderer(surface);
        // A picture that shows its turn: an opaque red bar along the top, a half-clear green
        // block at the bottom right, clear elsewhere.
        std::vector<std::uint32_t> pixels(32 * 32, 0);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                if (y < 6) pixels[y * 32 + x] = 0xFFFF0000;
                if (y >= 20 && x >= 20) pixels[y * 32 + x] = 0x8000FF00;
            }
        source = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 32, 32);
        SDL_UpdateTexture(source, nullptr, pixels.data(), 32 * 4);
        SDL_SetTextureBlendMode(source, SDL_BLENDMODE_BLEND);
    }
    ~SdlTurnedCopiesTest() override {
        SDL_DestroyTexture(source);
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    std::vector<std::uint32_t> Target() {
        SDL_RenderPresent(renderer);
        const auto* p = static_cast<const std::uint32_t*>(surface->pixels);
        return {p, p + kSide * kSide};
    }
    void Clear() {
        SDL_SetRenderDrawColor(renderer, 0, 0, 64, 255);
        SDL_RenderClear(renderer);
    }

    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* source = nullptr;
    int picture = 0;  // its address stands for the picture
};

TEST_F(SdlTurnedCopiesTest, ACopyDrawnOneToOneShowsThePixelsOfTurningThePictureInTheFrame) {
    for (int edge : {20, 31, 44})
        for (int step : {0, 3, 8, 13, 21}) {
            platform::TurnedCopies copies(renderer, std::size_t{1} << 20);
            Clear();
            SDL_SetTextureScaleMode(source, SDL_ScaleModeNearest);
            const SDL_Rect live{kCentre - edge / 2, kCentre - edge / 2, edge, edge};
            SDL_RenderCopyEx(renderer, source, nullptr, &live, platform::TurnedCopies::TurnOf(step), nullptr,
                             SDL_FLIP_NONE);
            const std::vector<std::uint32_t> want = Target();

            const platform::TurnedCopies::Copy* copy = copies.Get(&picture, source, edge, step);
            ASSERT_NE(copy, nullptr) << SDL_GetError();
            ASSERT_NE(copy->texture, nullptr);
            EXPECT_LT(copy->width, edge * 3 / 2 + 3) << "cut to its pixels";
            Clear();
            const SDL_Rect at{kCentre + copy->left, kCentre + copy->top, copy->width, copy->height};
            SDL_RenderCopy(renderer, copy->texture, nullptr, &at);
            const std::vector<std::uint32_t> got = Target();
            // An upright copy blends by another of SDL's blitters, a rounding step apart.
            int differ = 0;
            for (int i = 0; i < kSide * kSide; ++i)
                for (int shift : {0, 8, 16, 24})
                    differ += std::abs(int((got[i] >> shift) & 0xFF) - int((want[i] >> shift) & 0xFF)) > 2;
            EXPECT_EQ(differ, 0) << "edge " << edge << ", step " << step;
        }
}

TEST_F(SdlTurnedCopiesTest, TheBudgetDropsTheOldestCopiesButNoneDrawnInThisFrame) {
    platform::TurnedCopies probe(renderer, std::size_t{1} << 20);
    ASSERT_NE(probe.Get(&picture, source, 40, 0), nullptr);
    const std::size_t one = probe.bytes();
    // Room for two upright copies.
    platform::TurnedCopies copies(renderer, 2 * one + one / 2);
    copies.BeginFrame();
    EXPECT_NE(copies.Get(&picture, source, 40, 0), nullptr);
    EXPECT_NE(copies.Get(&picture, source, 40, 16), nullptr);  // a half turn: as large
    EXPECT_EQ(copies.Get(&picture, source, 40, 8), nullptr) << "the budget is this frame's";
    copies.BeginFrame();
    EXPECT_NE(copies.Get(&picture, source, 40, 16), nullptr);
    EXPECT_NE(copies.Get(&picture, source, 40, 8), nullptr) << "the oldest, unused this frame, made room";
    EXPECT_LE(copies.bytes(), 2 * one + one / 2);
    EXPECT_EQ(copies.size(), 2u);
}

TEST(TurnedCopiesSteps, TurnsAndSizesRoundToTheirNearestStep) {
    using platform::TurnedCopies;
    EXPECT_EQ(TurnedCopies::StepOf(0), 0);
    EXPECT_EQ(TurnedCopies::StepOf(360), 0);
    EXPECT_EQ(TurnedCopies::StepOf(-11.25), TurnedCopies::kAngleSteps - 1);
    EXPECT_EQ(TurnedCopies::StepOf(359), 0);
    EXPECT_EQ(TurnedCopies::StepOf(-725), TurnedCopies::StepOf(-5));
    for (float size : {1.0f, 7.5f, 24.0f, 40.0f, 56.0f, 112.0f}) {
        const int edge = TurnedCopies::EdgeOf(size);
        EXPECT_LE(std::abs(edge - size), 0.5f + size * float(TurnedCopies::kSizeRatio - 1) * 0.5f) << size;
    }
    EXPECT_EQ(TurnedCopies::EdgeOf(0), 1);
}

}  // namespace
}  // namespace velmira_test
