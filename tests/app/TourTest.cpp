// velmira --tour as the executable runs it: a picture of every state the game registers, each a
// screen of its own, and the contact sheet naming them all; the player's folders untouched and
// no scratch saves left behind; a folder that cannot be used refused with a reason and status 2.
#include "app/core/Tour.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <optional>
#include <set>
#include <sstream>
#include <string>

#include "app/play/Touchables.h"
#include "game/navigation/GameNavigationController.h"
#include "platform/sdl/Png.h"
#include "scene/ScreenTable.h"
#include "tests/platform/ScopedEnv.h"
#include "tests/platform/TempFolder.h"

namespace {

namespace fs = std::filesystem;

using velmira_test::ScopedEnv;

// What one tour run left behind: its status and the text of both streams.
struct Ran {
    int code = 0;
    std::string out, err;
};

// Runs the tour in this process with every option but the folder at its default, catching its
// output in strings instead of the terminal.
Ran Tour(const fs::path& dir) {
    app::Options options;
    options.tourDir = dir;
    std::ostringstream out, err;
    const int code = app::RunTour(options, out, err);
    return {code, out.str(), err.str()};
}

TEST(TourTest, APictureOfEveryRegisteredStateAndTheContactSheet) {
    velmira_test::TempFolder home, scratch, shots;
    const ScopedEnv homeEnv("HOME", home.path().string());
    const ScopedEnv dataEnv("XDG_DATA_HOME", (home.path() / "data").string());
    const ScopedEnv tmpEnv("TMPDIR", scratch.path().string());
    const fs::path dir = shots.path() / "tour";  // made by the tour

    const Ran ran = Tour(dir);
    ASSERT_EQ(ran.code, 0) << ran.err;

    const std::string index = velmira_test::ReadBytes(dir / "index.html");
    std::set<std::string> pictures;
    for (const app::TourStop& stop : app::TourStops()) {
        const std::string file = std::string(stop.picture->file) + ".png";
        const std::string bytes = velmira_test::ReadBytes(dir / file);
        const auto image = platform::DecodePng({bytes.begin(), bytes.end()});
        ASSERT_TRUE(image) << file << " is not a picture";
        EXPECT_EQ(image->width, 1920) << file;
        EXPECT_EQ(image->height, 1080) << file;
        EXPECT_TRUE(pictures.insert(bytes).second) << file << " is the same picture as another stop's";
        EXPECT_NE(index.find("src=\"" + file + "\""), std::string::npos) << file << " is not on the sheet";
        EXPECT_NE(index.find(std::string(stop.picture->caption)), std::string::npos) << file << "'s caption";
    }
    for (const scene::Screen& screen : scene::Screens()) {
        const std::string state = game::GameStateName(screen.state);
        EXPECT_FALSE(screen.tour.empty()) << "no picture of " << state;
        EXPECT_NE(index.find("data-state=\"" + state + "\""), std::string::npos) << state << " is not on the sheet";
    }
    EXPECT_EQ(index.find("Not reached"), std::string::npos);

    // Only the pictures and the sheet: no temporary file, no save, nothing in the player's home.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()),
              static_cast<std::ptrdiff_t>(app::TourStops().size() + 1));
    EXPECT_TRUE(scratch.Entries().empty()) << "scratch saves left: " << scratch.Entries().front();
    EXPECT_TRUE(home.Entries().empty()) << "the player's home was written: " << home.Entries().front();
}

// Every button, tool and label of every tour picture stands whole inside the window, 16 px or
// more from its edges, in windows from a little narrower than 4:3 to 21:9. What shows where does
// not hang on the window, so each picture is played once and looked at through each shape.
TEST(TourTest, EveryButtonAndLabelStandsInsideEveryWindowShape) {
    struct Shape {
        float width, height;
    };
    constexpr Shape kShapes[] = {{900, 700}, {1024, 768}, {1280, 720}, {1920, 1080}, {2560, 1080}};
    constexpr float kMarginPx = 16;
    velmira_test::TempFolder scratch;
    const ScopedEnv tmpEnv("TMPDIR", scratch.path().string());
    for (const app::TourStop& stop : app::TourStops()) {
        const std::string reached = app::PlayTourStop({}, stop, [&](engine::World& world) {
            for (const Shape& shape : kShapes) {
                world.viewport.width = shape.width;
                world.viewport.height = shape.height;
                for (const play::Seen& seen : play::ButtonsAndLabels(world)) {
                    const engine::Vec2 a = world.viewport.WorldToScreen(seen.min);
                    const engine::Vec2 b = world.viewport.WorldToScreen(seen.max);
                    EXPECT_TRUE(std::min(a.x, b.x) >= kMarginPx && std::max(a.x, b.x) <= shape.width - kMarginPx &&
                                std::min(a.y, b.y) >= kMarginPx && std::max(a.y, b.y) <= shape.height - kMarginPx)
                        << stop.picture->file << " at " << shape.width << "x" << shape.height << ": " << seen.name
                        << " stands from (" << std::min(a.x, b.x) << ", " << std::min(a.y, b.y) << ") to ("
                        << std::max(a.x, b.x) << ", " << std::max(a.y, b.y) << ")";
                }
            }
            return std::string();
        });
        EXPECT_EQ(reached, "") << stop.picture->file;
    }
}

// Over a pop-up's veil only the pop-up draws: nothing of the screens and pop-ups beneath stands
// out of the dimming. The shared sparkles alone may fly over it. (A pop-up over another, like
// the gift wheel over the gifts, may have no veil of its own.)
TEST(TourTest, NothingBeneathAPopUpDrawsOverItsVeil) {
    velmira_test::TempFolder scratch;
    const ScopedEnv tmpEnv("TMPDIR", scratch.path().string());
    for (const app::TourStop& stop : app::TourStops()) {
        const scene::Screen* row = scene::FindScreen(stop.top);
        if (!row || !row->isPopup || !stop.picture->shown.empty()) continue;
        const std::string reached = app::PlayTourStop({}, stop, [&](engine::World& world) {
            auto* nav = game::GameNavigationController::Instance(world);
            const game::BasePanel* top = nav ? nav->CreatedPanel(stop.top) : nullptr;
            if (!top) return std::string("no pop-up on top");
            EXPECT_EQ(play::OverTheVeil(world, top->node()), std::vector<std::string>{}) << stop.picture->file;
            return std::string();
        });
        EXPECT_EQ(reached, "") << stop.picture->file;
    }
}

// One path the tour must refuse. The make functions are lambdas without captures, since only those
// convert to a plain function pointer.
struct BadFolder {
    // Becomes the end of the test's name, where gtest takes only letters, digits and underscores.
    const char* name;
    // Makes the odd thing inside a fresh folder and returns the path to give --tour.
    fs::path (*make)(const fs::path& in);
    const char* reason;  // a part of the message
};

class TourFolderTest : public ::testing::TestWithParam<BadFolder> {};

TEST_P(TourFolderTest, IsRefusedWithAReasonAndStatusTwo) {
    velmira_test::TempFolder folder;
    // The path is made anew for each test inside its own folder, so the cases cannot disturb one
    // another.
    const fs::path dir = GetParam().make(folder.path());
    const Ran ran = Tour(dir);
    EXPECT_EQ(ran.code, 2);
    EXPECT_NE(ran.err.find(GetParam().reason), std::string::npos) << ran.err;
    // For the link case this is the link's own path, not that of its missing target.
    EXPECT_NE(ran.err.find(dir.string()), std::string::npos) << "the message names the path: " << ran.err;
    // A refused run reports on the error stream alone.
    EXPECT_TRUE(ran.out.empty()) << ran.out;
}

// Not even root may make a file in /proc, so Unwritable holds for the root CI runs as too.
INSTANTIATE_TEST_SUITE_P(
    Odd, TourFolderTest,
    ::testing::Values(BadFolder{"AFile",
                                [](const fs::path& in) {
                                    velmira_test::WriteBytes(in / "shots", "not a folder");
                                    return in / "shots";
                                },
                                "is not a folder (it is a file)"},
                      BadFolder{"UnderAFile",
                                [](const fs::path& in) {
                                    velmira_test::WriteBytes(in / "shots", "not a folder");
                                    return in / "shots" / "tour";
                                },
                                "cannot make the folder"},
                      BadFolder{"ANamedPipe",
                                [](const fs::path& in) {
                                    ::mkfifo((in / "pipe").c_str(), 0600);
                                    return in / "pipe";
                                },
                                "(it is a named pipe)"},
                      BadFolder{"ADevice", [](const fs::path&) { return fs::path("/dev/null"); }, "(it is a device)"},
                      BadFolder{"Unwritable", [](const fs::path&) { return fs::path("/proc"); }, "cannot write in"},
                      BadFolder{"ALinkToNothing",
                                [](const fs::path& in) {
                                    fs::create_symlink(in / "gone", in / "link");
                                    return in / "link";
                                },
                                "is a link to nothing"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
