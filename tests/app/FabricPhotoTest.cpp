// Her fabric on the photo: a dress sewn from the chooser to the photo in a colour and a print of
// her own, played by a careful child through the driver on the real desktop services (offscreen
// drawing, PNG encoding, the pictures folder), and the photo read back where the skirt is.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>

#include "app/core/Runtime.h"
#include "app/play/Child.h"
#include "app/play/Screens.h"
#include "engine/driver/Driver.h"
#include "engine/services/PrefsStore.h"
#include "engine/ui/Widget.h"
#include "game/core/GameManager.h"
#include "game/dressup/FinalPhotoPanel.h"
#include "platform/sdl/Png.h"
#include "scene/Layout.h"
#include "tests/app/DrivenRuntime.h"
#include "tests/platform/ScopedEnv.h"
#include "tests/platform/TempFolder.h"

namespace {

namespace fs = std::filesystem;

struct Rgb {
    int r, g, b;
};
constexpr Rgb Hex(std::uint32_t c) {
    return {static_cast<int>(c >> 16), static_cast<int>((c >> 8) & 0xFF), static_cast<int>(c & 0xFF)};
}

// The sky dress (1) in the art, and the fabric chosen for it: the blue swatch (5) with dots (1),
// white dots with a sunny accent.
constexpr Rgb kSky = Hex(0x9AD8FF), kBlue = Hex(0x5CC8F0), kWhite = Hex(0xFFFFFF);

// Two strips of the skirt on the girl's 600 x 1000 canvas, between its pleats and clear of its
// outline and shading: only the cloth's main colour is painted there. The dress's layer stands on
// its band of her canvas.
struct Box {
    float left, top, right, bottom;
};
constexpr Box kSkirt[] = {{268, 600, 292, 720}, {308, 600, 334, 720}};

struct Case {
    const char* name;
    game::Fabric fabric;
    // The share of the skirt's pixels near each colour.
    double minSky, maxSky, minBlue, maxBlue, minWhite, maxWhite;
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class FabricPhotoTest : public testing::TestWithParam<Case> {
protected:
    velmira_test::TempFolder home;
    velmira_test::ScopedEnv homeEnv{"HOME", home.path().string()};
    velmira_test::ScopedEnv configEnv{"XDG_CONFIG_HOME", (home.path() / "config").string()};
    std::unique_ptr<app::Runtime> runtime;
    std::unique_ptr<engine::Driver> driver;

    void SetUp() override {
        runtime = std::make_unique<app::Runtime>(velmira_test::HeadlessOptions(home.path() / "data"));
        driver = velmira_test::DriverOn(*runtime);
    }
    void TearDown() override { velmira_test::Close(driver, runtime); }

    // The share of pixels of the photo inside kSkirt within a little of `colour`.
    static double Near(const engine::ImageRGB24& photo, const engine::Viewport& view, const engine::Node& layer,
                       Rgb colour) {
        const engine::Vec3 at = layer.position();
        const engine::Vec2 middle = scene::layout::kDressBand.middle();
        const float perCanvas = engine::kWorldPerDesignPixel * layer.lossyScale().x;
        int near = 0, all = 0;
        for (const Box& box : kSkirt) {
            const engine::Vec2 a =
                view.WorldToScreen({at.x + (box.left - middle.x) * perCanvas, at.y - (box.top - middle.y) * perCanvas});
            const engine::Vec2 b = view.WorldToScreen(
                {at.x + (box.right - middle.x) * perCanvas, at.y - (box.bottom - middle.y) * perCanvas});
            for (int y = static_cast<int>(std::min(a.y, b.y)); y < static_cast<int>(std::max(a.y, b.y)); ++y)
                for (int x = static_cast<int>(std::min(a.x, b.x)); x < static_cast<int>(std::max(a.x, b.x)); ++x) {
                    const std::size_t i = (static_cast<std::size_t>(y) * photo.width + x) * 3;
                    ++all;
                    near += std::abs(photo.pixels[i] - colour.r) <= 12 &&
                            std::abs(photo.pixels[i + 1] - colour.g) <= 12 &&
                            std::abs(photo.pixels[i + 2] - colour.b) <= 12;
                }
        }
        return all ? static_cast<double>(near) / all : 0;
    }
};

TEST_P(FabricPhotoTest, ThePhotoShowsTheSkirtInTheFabricSheChose) {
    const Case& c = GetParam();
    engine::World& world = runtime->world();
    play::Child child(*driver, world);
    play::StartPlaying(child);
    play::Measure(child);
    play::ChooseDress(child, "1");
    play::ChooseFabric(child, c.fabric);
    play::PrepareTheCloth(child);
    play::SetUpTheMachine(child);
    play::Stitch(child);
    play::DressUp(child, {"2", "2", "2"});
    play::TakeThePhoto(child);

    // The fabric is hers for the next time too: stored under the dress's keys.
    const engine::PrefsStore& prefs = *world.services().prefs;
    EXPECT_EQ(prefs.HasKey("FabricColour_1"), !c.fabric.IsDefault());
    EXPECT_EQ(prefs.GetInt("FabricColour_1", 0), c.fabric.colour);
    EXPECT_EQ(prefs.GetInt("FabricPrint_1", 0), c.fabric.print);

    std::vector<fs::path> photos;
    for (const auto& entry : fs::directory_iterator(home.path() / "Pictures" / "Velmira"))
        photos.push_back(entry.path());
    ASSERT_EQ(photos.size(), 1u);
    const std::string bytes = velmira_test::ReadBytes(photos.front());
    const std::optional<engine::ImageRGB24> photo = platform::DecodePng({bytes.begin(), bytes.end()});
    ASSERT_TRUE(photo);
    auto* final = world.FindObjectOfType<game::FinalPhotoPanel>();
    ASSERT_NE(final, nullptr);
    const engine::TextureWidget* dress = final->screenItems.at(0).get();
    ASSERT_NE(dress, nullptr);
    ASSERT_EQ(dress->texture()->path, "Dressup/1");
    engine::Viewport view;
    view.width = static_cast<float>(photo->width);
    view.height = static_cast<float>(photo->height);

    const double sky = Near(*photo, view, dress->node(), kSky);
    const double blue = Near(*photo, view, dress->node(), kBlue);
    const double white = Near(*photo, view, dress->node(), kWhite);
    RecordProperty("sky", std::to_string(sky));
    RecordProperty("blue", std::to_string(blue));
    RecordProperty("white", std::to_string(white));
    EXPECT_GE(sky, c.minSky);
    EXPECT_LE(sky, c.maxSky);
    EXPECT_GE(blue, c.minBlue);
    EXPECT_LE(blue, c.maxBlue);
    EXPECT_GE(white, c.minWhite) << "the print's motif";
    EXPECT_LE(white, c.maxWhite);
}

INSTANTIATE_TEST_SUITE_P(Fabrics, FabricPhotoTest,
                         testing::Values(
                             // Tapped straight on: the dress as its art has it, not a dot on it.
                             Case{"Default", {0, 0}, 0.97, 1, 0, 0, 0, 0},
                             // Blue with white dots: the skirt is blue between dots, nothing sky left.
                             // A dot's soft rim blends white into blue, near sky in a few pixels.
                             Case{"BlueDots", {5, 1}, 0, 0.02, 0.5, 0.95, 0.05, 0.4}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
