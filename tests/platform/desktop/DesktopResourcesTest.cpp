#include "platform/desktop/DesktopResources.h"

#include <gtest/gtest.h>

#include "platform/null/MemoryLogger.h"
#include "tests/platform/TempFolder.h"

namespace {

using engine::LogLevel;
using platform::DesktopResources;
using platform::ImageSize;
using platform::MemoryLogger;
using velmira_test::TempFolder;
using velmira_test::WriteBytes;

std::string Png(std::uint32_t width, std::uint32_t height) {
    // The length 16 is given because the text contains zero bytes, at which a plain C string would
    // end.
    std::string bytes("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    for (const std::uint32_t value : {width, height}) {
        // PNG stores numbers with the highest byte first: 2048 becomes 00 00 08 00. No pixel data
        // follows, since only the header is read for the size.
        for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(static_cast<char>((value >> shift) & 0xff));
    }
    bytes += std::string("\x08\x06\0\0\0", 5);
    return bytes;
}

class DesktopResourcesTest : public testing::Test {
protected:
    DesktopResourcesTest() {
        WriteBytes(source() / "Dress/3.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="120" height="80px"/>)");
        WriteBytes(generated() / "Dress/3.png", Png(1, 1));  // shadowed by the first root's picture
        WriteBytes(generated() / "Shoes/6.png", Png(33, 44));
        WriteBytes(source() / "Crowns/2.png", Png(5, 5));  // the .svg of a later root does not win
        WriteBytes(generated() / "Crowns/2.svg", R"(<svg width="9" height="9"/>)");
        WriteBytes(generated() / "Sounds/ButtonClick.wav", "RIFF");
        WriteBytes(generated() / "Sounds/ButtonClick.ogg", "OggS");
        WriteBytes(source() / "Sounds/Camera.ogg", "OggS");
        WriteBytes(folder.path() / "secret.svg", R"(<svg width="1" height="1"/>)");
    }
    std::filesystem::path source() const { return folder.path() / "assets"; }
    std::filesystem::path generated() const { return folder.path() / "build" / "assets"; }

    TempFolder folder;
    MemoryLogger log;
    // Members are built before the constructor body runs, so the roots do not exist yet at this
    // point. Files written later, even in the middle of a test, are found because the lookup
    // happens at load time. It uses `folder` and `log`, which therefore have to be declared above
    // it.
    DesktopResources resources{{source(), generated()}, &log};
};

TEST_F(DesktopResourcesTest, FindsPicturesInRootOrderWithTheirNativeSize) {
    const auto dress = resources.LoadTexture("Dress/3");
    ASSERT_NE(dress, nullptr);
    EXPECT_EQ(dress->path, "Dress/3");
    EXPECT_EQ(dress->file, source() / "Dress/3.svg");
    EXPECT_EQ(dress->width, 120);
    EXPECT_EQ(dress->height, 80);

    const auto shoes = resources.LoadTexture("Shoes/6");
    ASSERT_NE(shoes, nullptr);
    EXPECT_EQ(shoes->file, generated() / "Shoes/6.png");
    EXPECT_EQ(shoes->width, 33);
    EXPECT_EQ(shoes->height, 44);

    const auto crown = resources.LoadTexture("Crowns/2");
    ASSERT_NE(crown, nullptr);
    EXPECT_EQ(crown->file, source() / "Crowns/2.png");
    // Finding a picture is silent, even when another root holds one of the same name.
    EXPECT_TRUE(log.Lines().empty()) << log.Text();
}

TEST_F(DesktopResourcesTest, CachesByPath) {
    const auto first = resources.LoadTexture("Dress/3");
    // A fresh lookup would now fall through to the 1 x 1 PNG in generated() and give a different
    // object, so an equal pointer shows that the kept one was returned.
    std::filesystem::remove(source() / "Dress/3.svg");
    EXPECT_EQ(resources.LoadTexture("Dress/3"), first);
}

TEST_F(DesktopResourcesTest, FindsSoundsAsWavThenOgg) {
    const auto click = resources.LoadAudioClip("Sounds/ButtonClick");
    ASSERT_NE(click, nullptr);
    EXPECT_EQ(click->path, "Sounds/ButtonClick");
    EXPECT_EQ(click->file, generated() / "Sounds/ButtonClick.wav");
    const auto camera = resources.LoadAudioClip("Sounds/Camera");
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->file, source() / "Sounds/Camera.ogg");
}

TEST_F(DesktopResourcesTest, MissingResourcesWarnOnceNamingThePath) {
    EXPECT_EQ(resources.LoadTexture("Dress/99"), nullptr);
    EXPECT_EQ(resources.LoadTexture("Dress/99"), nullptr);
    EXPECT_EQ(resources.LoadAudioClip("Sounds/Nothing"), nullptr);
    // Three failed loads but two lines: the repeated request for Dress/99 adds none.
    ASSERT_EQ(log.Lines().size(), 2u) << log.Text();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"Dress/99\"")) << log.Text();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"Sounds/Nothing\"")) << log.Text();
}

TEST_F(DesktopResourcesTest, UnsafePathsAreRefusedWithAWarning) {
    // "../secret" would reach a real file beside the first root.
    EXPECT_EQ(resources.LoadTexture("../secret"), nullptr);
    // Appending an absolute path to a std::filesystem::path discards what came before it, so
    // joining this to a root would leave the root altogether.
    EXPECT_EQ(resources.LoadTexture("/etc/hostname"), nullptr);
    EXPECT_EQ(resources.LoadAudioClip("Sounds/../../secret"), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Warning), 3u) << log.Text();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"../secret\"")) << log.Text();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"Sounds/../../secret\"")) << log.Text();
}

TEST_F(DesktopResourcesTest, PictureWithoutASizeLoadsWithAWarning) {
    WriteBytes(source() / "Odd/1.svg", R"(<svg width="50%"/>)");
    const auto odd = resources.LoadTexture("Odd/1");
    ASSERT_NE(odd, nullptr);
    // A width in percent gives no pixel size and there is no viewBox to fall back on. The picture
    // still loads, with width 0, so callers have to cope with a zero size.
    EXPECT_EQ(odd->width, 0);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Odd/1")) << log.Text();
}

struct SvgCase {
    const char* name;
    const char* text;
    // nullopt means that no size can be read from the text.
    std::optional<ImageSize> size;
};

class SvgSize : public testing::TestWithParam<SvgCase> {};

TEST_P(SvgSize, ComesFromTheRootElement) {
    EXPECT_EQ(platform::SvgNativeSize(GetParam().text), GetParam().size) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(
    Texts, SvgSize,
    testing::Values(
        SvgCase{"PlainNumbers", R"(<svg width="640" height="480"></svg>)", ImageSize{640, 480}},
        SvgCase{"PxAndSpaces", R"(<svg width = ' 64px ' height='32 px'/>)", ImageSize{64, 32}},
        SvgCase{"Fractions", R"(<svg width="99.6" height="0.4"/>)", ImageSize{100, 1}},
        SvgCase{"PrologueFirst",
                "\xEF\xBB\xBF<?xml version=\"1.0\"?>\n<!-- <svg width=\"1\" height=\"1\"> -->\n"
                "<!DOCTYPE svg [ <!ENTITY a \"b\"> ]>\n<svg\n  width=\"12\"\n  height=\"34\">",
                ImageSize{12, 34}},
        SvgCase{"OtherAttributesAreNotSizes",
                R"(<svg stroke-width="3" data-height="9" viewBox="0 0 300 200" title="a > b">)", ImageSize{300, 200}},
        SvgCase{"ViewBoxWithCommas", R"(<svg viewBox="-10,-10, 20.5,40">)", ImageSize{21, 40}},
        SvgCase{"UnitsFallBackToViewBox", R"(<svg width="10mm" height="5mm" viewBox="0 0 100 50">)",
                ImageSize{100, 50}},
        SvgCase{"OneSideFollowsTheViewBox", R"(<svg width="200" viewBox="0 0 100 50">)", ImageSize{200, 100}},
        SvgCase{"NamespacePrefix", R"(<svg:svg width="7" height="8"/>)", ImageSize{7, 8}},
        SvgCase{"NoSize", R"(<svg xmlns="http://www.w3.org/2000/svg"><rect width="5" height="5"/></svg>)",
                std::nullopt},
        SvgCase{"Percent", R"(<svg width="100%" height="100%">)", std::nullopt},
        SvgCase{"NegativeSize", R"(<svg width="-4" height="4">)", std::nullopt},
        SvgCase{"BadViewBox", R"(<svg viewBox="0 0 0 10">)", std::nullopt},
        SvgCase{"NotSvg", R"(<html width="10" height="10">)", std::nullopt},
        SvgCase{"UnclosedTag", R"(<svg width="10" height="10")", std::nullopt}, SvgCase{"Empty", "", std::nullopt},
        SvgCase{"Binary", "\x89PNG\r\n", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PngSize, ComesFromTheHeaderChunk) {
    // The extra parentheses keep the macro from splitting its arguments at the comma inside the
    // braces.
    EXPECT_EQ(platform::PngNativeSize(Png(2048, 1536)), (ImageSize{2048, 1536}));
    EXPECT_EQ(platform::PngNativeSize(Png(0, 10)), std::nullopt);
    // 0x80000000 is 2147483648, one more than a signed 32-bit integer can hold, so it is refused
    // rather than turned negative.
    EXPECT_EQ(platform::PngNativeSize(Png(0x80000000u, 10)), std::nullopt);
    // Twenty bytes end right after the width, so the height is missing.
    EXPECT_EQ(platform::PngNativeSize(Png(10, 10).substr(0, 20)), std::nullopt);
    // Only the first six bytes change and the dimensions stay in place, so it is the signature
    // that must be checked.
    EXPECT_EQ(platform::PngNativeSize("GIF89a" + Png(10, 10).substr(6)), std::nullopt);
}

}  // namespace
