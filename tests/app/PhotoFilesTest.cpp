// The photo and the share as the game writes them, on the real desktop services (offscreen
// drawing, PNG encoding, the pictures folder) with HOME and XDG_CONFIG_HOME on a fresh folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>

#include "app/core/Runtime.h"
#include "engine/driver/Driver.h"
#include "engine/services/Platform.h"
#include "engine/ui/Widget.h"
#include "game/core/GameManager.h"
#include "game/dressup/CaptureScreenShot.h"
#include "game/dressup/GirlLife.h"
#include "platform/null/MemoryLogger.h"
#include "platform/sdl/Png.h"
#include "tests/app/DrivenRuntime.h"
#include "tests/platform/ScopedEnv.h"
#include "tests/platform/TempFolder.h"

namespace {

namespace fs = std::filesystem;

using velmira_test::ScopedEnv;

std::vector<std::uint8_t> Bytes(const fs::path& file) {
    const std::string text = velmira_test::ReadBytes(file);
    return {text.begin(), text.end()};
}

// The share of pixels that differ by more than a little between two pictures of one size.
double Differing(const engine::ImageRGB24& a, const engine::ImageRGB24& b) {
    std::size_t differ = 0;
    for (std::size_t i = 0; i < a.pixels.size(); i += 3)
        for (std::size_t c = 0; c < 3; ++c)
            if (std::abs(a.pixels[i + c] - b.pixels[i + c]) > 8) {
                ++differ;
                break;
            }
    return static_cast<double>(differ) / static_cast<double>(a.pixels.size() / 3);
}

// The same share in the square of 2 x half pixels around a node's centre (plus an offset in
// world units).
double DifferingAround(const engine::ImageRGB24& a, const engine::ImageRGB24& b, const engine::Node& node, int half,
                       engine::Vec2 offset = {}) {
    engine::Viewport view;
    view.width = static_cast<float>(a.width);
    view.height = static_cast<float>(a.height);
    const engine::Vec2 at = view.WorldToScreen({node.position().x + offset.x, node.position().y + offset.y});
    engine::ImageRGB24 pa{2 * half, 2 * half, {}}, pb{2 * half, 2 * half, {}};
    for (int y = static_cast<int>(at.y) - half; y < static_cast<int>(at.y) + half; ++y)
        for (int x = static_cast<int>(at.x) - half; x < static_cast<int>(at.x) + half; ++x) {
            const std::size_t i = (static_cast<std::size_t>(y) * a.width + x) * 3;
            pa.pixels.insert(pa.pixels.end(), a.pixels.begin() + i, a.pixels.begin() + i + 3);
            pb.pixels.insert(pb.pixels.end(), b.pixels.begin() + i, b.pixels.begin() + i + 3);
        }
    return Differing(pa, pb);
}

constexpr const char* kStart = "2024-03-05 14:07:09";

class PhotoFilesTest : public testing::Test {
protected:
    velmira_test::TempFolder home;
    ScopedEnv homeEnv{"HOME", home.path().string()};
    ScopedEnv configEnv{"XDG_CONFIG_HOME", (home.path() / "config").string()};
    std::unique_ptr<app::Runtime> runtime;
    std::unique_ptr<engine::Driver> driver;

    void SetUp() override {
        app::Options options = velmira_test::HeadlessOptions(home.path() / "data");
        options.clock = engine::ParseTime(kStart);
        runtime = std::make_unique<app::Runtime>(options);
        driver = velmira_test::DriverOn(*runtime);
        driver->Frames(1);
        Do("click OnAgree");
        driver->Wait(1.2);
        game::GameManager& gm = *game::Singleton<game::GameManager>::Instance(world());
        gm.dressIndex = "7";
        gm.shoesIndex = "7";
        gm.necklessIndex = "6";
        gm.crownIndex = "3";
        gm.isRate = true;  // asked earlier in this run: no pop-up over the pictures
        Do("push FinalPanel");
        driver->Wait(0.5);
    }
    void TearDown() override { velmira_test::Close(driver, runtime); }
    engine::World& world() { return runtime->world(); }
    nlohmann::json Do(const std::string& command) {
        nlohmann::json answer = driver->Execute(command);
        EXPECT_TRUE(answer["ok"].get<bool>()) << command << ": " << answer.dump();
        return answer;
    }
    engine::ImageRGB24 Screen() { return *world().services().capture->Capture(); }
    void AnswerGate(int offset) {
        const int sum = Do("get GrownUpsGate.first")["value"].get<int>() +
                        Do("get GrownUpsGate.second")["value"].get<int>() + offset;
        for (const char digit : std::to_string(sum)) Do(std::string("click OnDigitClicked ") + digit);
        Do("click OnAnswerClicked");
    }
    fs::path Album() const { return home.path() / "Pictures" / "Velmira"; }
};

TEST_F(PhotoFilesTest, ThePhotoHoldsBothLogosAndNoButtonOrFlashAndASecondOneInTheSameSecondIsKept) {
    auto* capture = world().FindObjectOfType<game::CaptureScreenShot>();
    ASSERT_NE(capture, nullptr);
    const engine::ImageRGB24 normal = Screen();
    // What the photo should show: the room with the logos, without the buttons and the flash,
    // and the girl smiling her widest for it.
    auto* girl = world().FindObjectOfType<game::GirlLife>();
    ASSERT_NE(girl, nullptr);
    capture->buttons.at(0)->SetActive(false);
    capture->gameLogo->SetActive(true);
    capture->brenvoLogo->SetActive(true);
    auto* smile = girl->smileWide->GetComponent<engine::Widget>();
    smile->SetAlpha(1);
    const engine::ImageRGB24 staged = Screen();
    capture->SetButtonsOn();
    smile->SetAlpha(0);

    // Two photos in one second: the first taken just after a second begins, the next as soon as
    // the buttons are back.
    const double flash = game::CaptureScreenShot::kFlashSeconds + 2 / 60.0;  // the click's frames too
    while (std::fmod(world().time().unscaledTime + flash, 1.0) > 0.1 ||
           std::fmod(world().time().unscaledTime + flash, 1.0) < 0.02)
        driver->Frames(1);
    // The game's clock started at 14:07:09 with the world's time; the name is the capture's second.
    const engine::LocalTime taken{engine::ParseTime(kStart)->seconds +
                                  static_cast<std::int64_t>(world().time().unscaledTime + flash)};
    const std::string stem = "Velmira " + engine::FormatTime(taken, "yyyy-MM-dd_HH-mm-ss");
    Do("click OnClick");
    driver->Wait(0.45);
    Do("click OnClick");
    driver->Wait(1);
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(Album())) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{stem + " (2).png", stem + ".png"}));
    ASSERT_EQ(names.size(), 2u);
    const fs::path first = Album() / (stem + ".png");
    const std::optional<engine::ImageRGB24> photo = platform::DecodePng(Bytes(first));
    ASSERT_TRUE(photo);
    ASSERT_EQ(photo->width, normal.width);
    ASSERT_EQ(photo->height, normal.height);
    EXPECT_LT(Differing(*photo, staged), 0.001) << "the photo is the staged screen";
    // Sampled where they stand: each button's face shows the room, each logo is there.
    for (const char* button :
         {"HomeButtonSlot/HomeButton", "MoreGamesButtonSlot/MoreGamesButton", "PhotoButtonSlot/PhotoButton",
          "ShareButtonSlot/ShareButton", "NextCharacterLockedSlot/NextCharacterLocked"}) {
        const engine::Node* node = world().Find(std::string("Camera/FinalPhotoPanel/Buttons/") + button);
        ASSERT_NE(node, nullptr) << button;
        EXPECT_GT(DifferingAround(*photo, normal, *node, 40), 0.5) << button << " is in the photo";
    }
    EXPECT_GT(DifferingAround(*photo, normal, *capture->gameLogo, 120), 0.2);
    EXPECT_GT(DifferingAround(*photo, normal, *capture->brenvoLogo, 80), 0.2);
    // The flash would whiten the girl; her face is as the child sees it.
    ASSERT_EQ(world().Find("Camera/FinalPhotoPanel/Girl"), &girl->node());
    EXPECT_LT(DifferingAround(*photo, normal, girl->node(), 40, {0, 0.5f}), 0.01);

    const std::optional<engine::ImageRGB24> kept = platform::DecodePng(Bytes(Album() / (stem + " (2).png")));
    ASSERT_TRUE(kept);
    EXPECT_LT(Differing(*kept, staged), 0.001) << "the second photo is staged the same";
}

TEST_F(PhotoFilesTest, TheSharedPictureIsAnRgbPngOfTheScreenSizeWrittenOnlyPastTheGate) {
    const fs::path shared = home.path() / "data" / "Velmira.png";
    Do("click OnShareButtonClicked");
    AnswerGate(1);
    driver->Wait(1.2);
    EXPECT_FALSE(fs::exists(shared));

    Do("click OnShareButtonClicked");
    AnswerGate(0);
    ASSERT_TRUE(fs::is_regular_file(shared));
    const std::vector<std::uint8_t> png = Bytes(shared);
    ASSERT_GT(png.size(), 26u);
    EXPECT_EQ(png[25], 2) << "PNG colour type 2: RGB, no alpha channel";
    const std::optional<engine::ImageRGB24> picture = platform::DecodePng(png);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width, static_cast<int>(world().viewport.width));
    EXPECT_EQ(picture->height, static_cast<int>(world().viewport.height));

    velmira_test::WriteBytes(shared, "not a picture");
    driver->Wait(1.2);
    Do("click OnShareButtonClicked");
    AnswerGate(0);
    EXPECT_TRUE(platform::DecodePng(Bytes(shared))) << "a second share replaces the file";
}

}  // namespace
