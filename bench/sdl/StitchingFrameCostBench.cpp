// CPU cost of a frame of the stitching screen in the game's window on SDL's software renderer,
// while the child steers: the cloth creeps up every frame and turns at every arrow tap (a tap
// when the needle strays 18 px from the middle of the lane, at most every fifth of a second, so
// the seam is really sewn). The game's own run: a save folder of its own, the real scene, silent;
// consent given, the screen pushed, its pictures rasterised, then 600 frames timed (one game
// step, draw and present each, as the whole process's CPU time) at 1280x720 and 1920x1080. It
// reports the median, the 99th percentile and the worst frame, the share of the window repainted
// and the taps.
#include <benchmark/benchmark.h>
#include <time.h>

#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <vector>

#include "app/core/Runtime.h"
#include "engine/driver/Driver.h"
#include "engine/physics/BoxCollider.h"
#include "game/core/GameManager.h"
#include "game/sewing/ClothStitchingPanel.h"
#include "game/sewing/MachineNeedle.h"
#include "platform/null/NullServices.h"
#include "platform/sdl/SdlFrontEnd.h"
#include "platform/sdl/WorldRenderer.h"
#include "scene/sewing/StitchPatterns.h"

namespace {

constexpr std::size_t kFrames = 600;
constexpr float kLookAheadPx = 25, kStrayPx = 18;
constexpr int kFramesBetweenTaps = 12;

double ProcessCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// Where the needle's tip stands across the drawn lane, in cloth pixels, a little ahead: what the
// child steers by.
float NeedleOffLane(engine::World& world) {
    const auto* gm = game::Singleton<game::GameManager>::Instance(world);
    const auto* panel = world.FindObjectOfType<game::ClothStitchingPanel>();
    const auto* needle = world.FindObjectOfType<game::MachineNeedle>();
    const auto index = static_cast<std::size_t>(gm->stichingThreadIndex);
    if (!panel || !needle || index >= panel->patterns.size()) return 0;
    const engine::Vec3 tip =
        needle->node().LocalToWorld().Point(needle->node().GetComponent<engine::BoxCollider>()->center);
    const engine::Vec3 onCloth = panel->patterns[index]->WorldToLocal().Point(tip) * (1 / engine::kWorldPerDesignPixel);
    return onCloth.x - scene::CentreXAt(scene::StitchPatterns()[index], -onCloth.y + kLookAheadPx);
}

void BM_GameStitchingSoftwareWindow(benchmark::State& state) {
    char folder[] = "/tmp/velmira-bench-XXXXXX";
    if (!mkdtemp(folder)) {
        state.SkipWithError("no temporary save folder");
        return;
    }
    platform::NullServices quiet;
    platform::FrontEndOptions window;
    window.vsync = false;  // pacing would only add sleep, which costs no CPU anyway
    window.renderDriver = "software";
    window.width = static_cast<int>(state.range(0));
    window.height = static_cast<int>(state.range(1));
    auto frontEnd = platform::SdlFrontEnd::Create(window, quiet.log);
    if (!frontEnd) {
        state.SkipWithError("no display for a window");
        return;
    }
    app::Options options;
    options.dataDir = std::filesystem::path(folder);
    options.quiet = true;
    std::vector<double> ms;
    double painted = 0;
    int taps = 0;
    bool sewn = true;
    {
        app::Runtime runtime(options);
        engine::World& world = runtime.world();
        const double pixels = double(frontEnd->viewport().width) * frontEnd->viewport().height;
        bool timed = false;
        engine::Driver::Hooks hooks;
        hooks.step = [&](double s) {
            frontEnd->PumpEvents(world);
            const double start = ProcessCpuMs();
            runtime.Step(s);
            frontEnd->Render(world);
            frontEnd->Present();
            if (!timed) return;
            ms.push_back(ProcessCpuMs() - start);
            painted += double(frontEnd->worldRenderer().lastPaintedPixels()) / pixels;
        };
        engine::Driver driver(world, hooks);
        driver.Frames(60);
        driver.Execute("click OnAgree");
        driver.Wait(1.5);
        driver.Execute("push ClothStitchingPanel");
        driver.Wait(1.0);  // pictures are rasterised
        for (auto _ : state) {
            timed = true;
            int sinceTap = kFramesBetweenTaps;
            while (ms.size() < kFrames) {
                const float off = NeedleOffLane(world);
                if (sinceTap >= kFramesBetweenTaps && std::abs(off) > kStrayPx) {
                    driver.Execute(off > 0 ? "click OnLeftArrowClicked" : "click OnRightArrowClicked");
                    sinceTap = 2;
                    ++taps;
                } else {
                    driver.Frames(1);
                    ++sinceTap;
                }
            }
            timed = false;
        }
        sewn = !game::Singleton<game::GameManager>::Instance(world)->IsGameOver;
        state.SetLabel(frontEnd->rendererName() + ", stitching" + (sewn ? "" : " (the needle broke)"));
        world.Quit();
    }
    std::filesystem::remove_all(folder);
    std::sort(ms.begin(), ms.end());
    auto at = [&](double q) { return ms[std::min(ms.size() - 1, static_cast<std::size_t>(q * ms.size()))]; };
    state.counters["p50_ms"] = at(0.50);
    state.counters["p99_ms"] = at(0.99);
    state.counters["max_ms"] = ms.back();
    state.counters["painted_share"] = painted / static_cast<double>(ms.size());
    state.counters["taps"] = taps;
}
BENCHMARK(BM_GameStitchingSoftwareWindow)
    ->Args({1280, 720})
    ->Args({1920, 1080})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
