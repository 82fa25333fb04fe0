// Her fabric from a screen's first frame: a dress sewn in a fabric of her own, played by a
// careful child through the driver in the game's window (SDL's software renderer, 1920 x 1080,
// frames paced as the game paces them, a raster cache as empty as on a first play). Once she has
// tapped next on the chooser, no frame of any later screen may draw a picture of hers plain or
// in another fabric while its own is still being made.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "app/core/DataLayout.h"
#include "app/core/WindowedDriver.h"
#include "app/play/Child.h"
#include "app/play/Screens.h"
#include "engine/driver/Driver.h"
#include "game/navigation/GameState.h"
#include "platform/desktop/StderrLogger.h"
#include "platform/sdl/WorldRenderer.h"
#include "tests/platform/ScopedEnv.h"
#include "tests/platform/TempFolder.h"

namespace {

using game::GameState;

struct Case {
    const char* name;
    int dress;
    game::Fabric fabric;
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class FabricFirstFrameTest : public testing::TestWithParam<Case> {
protected:
    velmira_test::TempFolder home;
    velmira_test::ScopedEnv homeEnv{"HOME", home.path().string()};
    velmira_test::ScopedEnv configEnv{"XDG_CONFIG_HOME", (home.path() / "config").string()};
    velmira_test::ScopedEnv cacheEnv{"XDG_CACHE_HOME", (home.path() / "cache").string()};
    velmira_test::ScopedEnv video{"SDL_VIDEODRIVER", "offscreen"};
    platform::StderrLogger log{/*quiet=*/true};
};

TEST_P(FabricFirstFrameTest, EveryScreenAfterTheChooserShowsHerFabricFromItsFirstFrame) {
    const Case& c = GetParam();
    app::Options options;
    options.dataDir = home.path() / "data";
    options.quiet = true;
    platform::FrontEndOptions window;
    window.width = 1920;
    window.height = 1080;
    window.hidden = true;
    window.vsync = false;  // the 60 Hz limiter paces the frames
    window.renderDriver = "software";
    window.renderer.rasterCacheDir = home.path() / "rasters";
    window.renderer.primedRasterDirs = app::PrimedRasterDirs();
    auto session = app::WindowedSession::Open(options, window, log, /*sound=*/false);
    ASSERT_NE(session, nullptr);
    engine::Driver& driver = session->driver();
    play::Child child(driver, session->world());
    const platform::WorldRenderer& renderer = session->frontEnd().worldRenderer();

    bool watching = false;
    std::map<std::string, int> plainFrames;  // by the screen on top
    int frames = 0;
    session->afterFrame = [&] {
        if (!watching) return;
        ++frames;
        if (renderer.lastRepaintStandIns() > 0) {
            const std::optional<GameState> top = child.Top();
            ++plainFrames[top ? game::GameStateName(*top) : "none"];
        }
    };
    driver.Frames(1);

    play::StartPlaying(child);
    play::Measure(child);
    play::ChooseDress(child, std::to_string(c.dress));
    // Her taps on the chooser, and the moment she looks at the dress in them before going on.
    child.Do("click OnColourClicked " + std::to_string(c.fabric.colour));
    child.Do("click OnPrintClicked " + std::to_string(c.fabric.print));
    child.Wait(2);
    watching = true;
    child.Do("click OnNextButtonClicked");
    child.WaitForTop(GameState::GamePlayPanel);
    play::PrepareTheCloth(child);
    play::SetUpTheMachine(child);
    play::Stitch(child);
    play::DressUp(child, {"2", "2", "2"});
    child.WaitForTop(GameState::FinalPanel);
    child.Wait(2);
    watching = false;

    EXPECT_GT(frames, 600);
    std::string shown;
    for (const auto& [screen, count] : plainFrames) shown += " " + screen + ": " + std::to_string(count);
    EXPECT_TRUE(plainFrames.empty()) << "frames drawing a picture of hers in another look, by screen:" << shown;
}

INSTANTIATE_TEST_SUITE_P(Fabrics, FabricFirstFrameTest, testing::Values(Case{"SkyInBlueDots", 1, {5, 1}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
