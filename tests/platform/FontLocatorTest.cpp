#include "platform/sdl/FontLocator.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// The fallback family's package is among the game's dependencies, so fontconfig must find it.
TEST(FontLocator, FontconfigNamesTheFileOfAnInstalledFamily) {
    const auto bold = platform::FcMatch("DejaVu Sans:bold");
    ASSERT_TRUE(bold.has_value());
    EXPECT_TRUE(std::filesystem::is_regular_file(*bold)) << *bold;
    EXPECT_EQ(bold->filename(), "DejaVuSans-Bold.ttf");
    const auto fonts = platform::LocateFonts();
    ASSERT_TRUE(fonts.has_value());
    EXPECT_TRUE(std::filesystem::is_regular_file(fonts->bold)) << fonts->bold;
    EXPECT_TRUE(std::filesystem::is_regular_file(fonts->regular)) << fonts->regular;
}

}  // namespace
