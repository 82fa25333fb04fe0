#include "app/core/Windowed.h"

#include <chrono>
#include <iostream>
#include <memory>

#include "app/core/DataLayout.h"
#include "app/core/DeferredAudio.h"
#include "app/core/PngFile.h"
#include "app/core/Runtime.h"
#include "app/core/Signals.h"
#include "platform/desktop/DesktopShareSheet.h"
#include "platform/desktop/StderrLogger.h"
#include "platform/sdl/OffscreenRenderer.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlFrontEnd.h"
#include "platform/sdl/SdlScreenCapture.h"
#include "platform/sdl/SdlShareSheet.h"

namespace app {
namespace {

constexpr double kIdleAfterSeconds = 20;

}  // namespace

ShotWriter OffscreenShotWriter() {
    // One renderer for the whole run keeps rasterised pictures between shots.
    auto renderer = std::make_shared<std::unique_ptr<platform::OffscreenRenderer>>();
    return [renderer](engine::World& world, const std::filesystem::path& file) {
        if (!*renderer) *renderer = std::make_unique<platform::OffscreenRenderer>(world.log());
        return WritePngFile((*renderer)->Render(world), file);
    };
}

platform::FrontEndOptions WindowOptions(const Options& options) {
    platform::FrontEndOptions fo;
    fo.width = options.width;
    fo.height = options.height;
    fo.fullscreen = options.fullscreen;
    fo.showFps = options.showFps;
    fo.renderer.primedRasterDirs = PrimedRasterDirs();
    return fo;
}

int RunWindowed(const Options& options) {
    platform::StderrLogger log(options.quiet);
    platform::FrontEndOptions windowOptions = WindowOptions(options);
    // A menu left alone by the child animates on at a lower frame rate.
    windowOptions.idleAfterSeconds = kIdleAfterSeconds;
    auto frontEnd = platform::SdlFrontEnd::Create(windowOptions, log);
    if (!frontEnd) {
        std::cerr << "velmira: no window could be opened; `velmira --headless` runs without one\n";
        return 1;
    }
    // The sound device opens after the first frame is on screen.
    DeferredAudio audio;
    std::unique_ptr<platform::SdlAudio> device;
    platform::SdlScreenCapture capture(*frontEnd);
    platform::DesktopShareSheet desktopShare(&log);
    platform::SdlShareSheet share(desktopShare, log);

    Runtime runtime(options, Runtime::Backends{&audio, &capture, &share, {}});
    engine::World& world = runtime.world();
    capture.Attach(&world);
    world.viewport = frontEnd->viewport();

    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    double elapsed = 0;
    bool first = true;
    int code = 0;
    while (!CaughtQuitSignal() && frontEnd->PumpEvents(world)) {
        auto now = Clock::now();
        // A long stall (a dragged window, a breakpoint) must not fast-forward the game.
        double dt = first ? 0.0 : std::min(0.1, std::chrono::duration<double>(now - last).count());
        last = now;
        first = false;
        runtime.Step(dt);
        elapsed += dt;
        if (world.quitRequested()) break;
        frontEnd->Render(world);
        if (options.shotFile && elapsed + 1e-9 >= options.after) {
            // Show the frame first: the player sees it while the picture is encoded. A window
            // that keeps its pixels still holds exactly what was shown; others draw it again.
            frontEnd->Present();
            if (!frontEnd->keepsPixels()) frontEnd->DrawNow(world);
            if (auto error = WritePngFile(frontEnd->ReadPixels(), *options.shotFile)) {
                std::cerr << "velmira: " << *error << "\n";
                code = 1;
            }
            break;
        }
        frontEnd->Present();
        if (!audio.attached()) {
            device = platform::SdlAudio::Open(log);
            audio.Attach(device.get());
        }
    }
    world.Quit();
    return code;
}

}  // namespace app
