// CPU cost of one frame of the first screen at 1280 x 720. The game itself in its window: a
// fresh save's first screen (the consent dialog over the dimmed room) and a returning player's
// (the main menu, whose logo and Play button pulse), each frame one 1/60 s step of the
// game plus Render and Present as the game loop runs them. Then the worst case, a first-screen-
// like scene repainted whole every frame, in the window and offscreen (the drawing alone). Each
// run times 600 frames and reports the median, the 99th percentile and the worst frame, the
// share of the screen repainted, and the process's peak memory.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <vector>

#include "app/core/Runtime.h"
#include "bench/sdl/FirstScreen.h"
#include "engine/driver/Driver.h"
#include "platform/desktop/TempFolder.h"
#include "platform/sdl/SdlFrontEnd.h"
#include "platform/sdl/WorldRenderer.h"

namespace {

constexpr int kFrames = 600;

double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

double ProcessCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

void Report(benchmark::State& state, std::vector<double> ms, double paintedShare = 1.0) {
    std::sort(ms.begin(), ms.end());
    auto at = [&](double q) { return ms[std::min(ms.size() - 1, static_cast<std::size_t>(q * ms.size()))]; };
    state.counters["p50_ms"] = at(0.50);
    state.counters["p99_ms"] = at(0.99);
    state.counters["max_ms"] = ms.back();
    state.counters["painted_share"] = paintedShare;
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_rss_mb"] = usage.ru_maxrss / 1024.0;
}

// The drawing code alone, on SDL's software renderer over a 1280 x 720 surface.
void BM_FirstScreenFrameSoftware(benchmark::State& state) {
    bench::FirstScreenServices services(VELMIRA_ASSET_DIR);
    engine::World world(services.services);
    bench::BuildFirstScreen(world);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_RGB888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    std::vector<double> ms;
    {
        platform::WorldRenderer drawer(renderer, services.null.log);
        engine::Viewport viewport;
        viewport.width = 1280;
        viewport.height = 720;
        drawer.Draw(world, viewport);  // rasterises the pictures once
        SDL_RenderFlush(renderer);
        for (auto _ : state) {
            ms.clear();
            for (int i = 0; i < kFrames; ++i) {
                const double start = ThreadCpuMs();
                drawer.Invalidate();  // the whole picture, every time
                drawer.Draw(world, viewport);
                SDL_RenderFlush(renderer);  // SDL batches commands; this runs them
                ms.push_back(ThreadCpuMs() - start);
            }
        }
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    Report(state, ms);
}
BENCHMARK(BM_FirstScreenFrameSoftware)->Iterations(1)->Unit(benchmark::kMillisecond);

// The same with a dress over the girl, plain (0) or in a fabric (1): Sky for its Rose and a dotted
// print. A repainted picture, once made, is a raster like any other, so both cost the same.
void BM_FirstScreenFrameSoftwareDress(benchmark::State& state) {
    bench::FirstScreenServices services(VELMIRA_ASSET_DIR);
    engine::World world(services.services);
    bench::BuildFirstScreen(world);
    engine::Node& dress = world.CreateNode("Dress");
    dress.localPosition = {-430 * engine::kWorldPerDesignPixel, -60 * engine::kWorldPerDesignPixel, 0};
    auto& picture = dress.AddComponent<engine::TextureWidget>();
    picture.SetTexture("Dressup/0");
    picture.SetSize(540, 900);
    picture.depth = 12;
    if (state.range(0) == 1) {
        picture.repaint.swaps = {{0xFF8DBA, 0x9AD8FF}, {0xE8649A, 0x5AAEEA}};
        picture.repaint.print =
            engine::Print{services.resources.LoadTexture("Fabric/Prints/Dots"), {}, 0xFF8DBA, 0.5f, {}};
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_RGB888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    std::vector<double> ms;
    {
        platform::WorldRendererOptions options;
        options.exactRasters = true;  // the fabric is made in the first frame, before the timing
        platform::WorldRenderer drawer(renderer, services.null.log, options);
        engine::Viewport viewport;
        viewport.width = 1280;
        viewport.height = 720;
        drawer.Draw(world, viewport);
        SDL_RenderFlush(renderer);
        for (auto _ : state) {
            ms.clear();
            for (int i = 0; i < kFrames; ++i) {
                const double start = ThreadCpuMs();
                drawer.Invalidate();
                drawer.Draw(world, viewport);
                SDL_RenderFlush(renderer);
                ms.push_back(ThreadCpuMs() - start);
            }
        }
        state.counters["rasterisations"] = double(drawer.textureStats().rasterisations);
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    Report(state, ms);
}
BENCHMARK(BM_FirstScreenFrameSoftwareDress)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

// The game window (needs a display, e.g. xvfb-run): Render and Present of a frame repainted
// whole, timed as the whole process's CPU time, so a GPU driver's helper threads count too.
void BM_FirstScreenFrameWindow(benchmark::State& state) {
    bench::FirstScreenServices services(VELMIRA_ASSET_DIR);
    platform::FrontEndOptions options;
    options.vsync = false;  // pacing would only add sleep, which costs no CPU anyway
    auto frontEnd = platform::SdlFrontEnd::Create(options, services.null.log);
    if (!frontEnd) {
        state.SkipWithError("no display for a window");
        return;
    }
    engine::World world(services.services);
    bench::BuildFirstScreen(world);
    frontEnd->PumpEvents(world);
    frontEnd->Render(world);
    frontEnd->Present();
    std::vector<double> ms;
    for (auto _ : state) {
        ms.clear();
        for (int i = 0; i < kFrames; ++i) {
            frontEnd->PumpEvents(world);
            frontEnd->Invalidate();
            const double start = ProcessCpuMs();
            frontEnd->Render(world);
            frontEnd->Present();
            ms.push_back(ProcessCpuMs() - start);
        }
    }
    state.SetLabel(frontEnd->rendererName());
    Report(state, ms);
}
BENCHMARK(BM_FirstScreenFrameWindow)->Iterations(1)->Unit(benchmark::kMillisecond);

// The game's own start: a save folder of its own, the real scene, silent.
void GameFrames(benchmark::State& state, bool agreed) {
    const platform::TempFolder folder("velmira-bench-");
    if (!folder) {
        state.SkipWithError("no temporary save folder");
        return;
    }
    platform::NullServices quiet;
    platform::FrontEndOptions frontEndOptions;
    frontEndOptions.vsync = false;  // pacing would only add sleep, which costs no CPU anyway
    auto frontEnd = platform::SdlFrontEnd::Create(frontEndOptions, quiet.log);
    if (!frontEnd) {
        state.SkipWithError("no display for a window");
        return;
    }
    app::Options options;
    options.dataDir = folder.path();
    options.quiet = true;
    std::vector<double> ms;
    double painted = 0;
    {
        app::Runtime runtime(options);
        engine::World& world = runtime.world();
        frontEnd->PumpEvents(world);
        engine::Driver::Hooks hooks;
        hooks.step = [&](double s) {
            runtime.Step(s);
            frontEnd->PumpEvents(world);
            frontEnd->Render(world);
            frontEnd->Present();
        };
        engine::Driver driver(world, hooks);
        driver.Frames(60);  // the dialog has scaled in; pictures are rasterised
        if (agreed) {
            driver.Execute("click OnAgree");
            driver.Wait(2.0);
        }
        const double pixels = double(frontEnd->viewport().width) * frontEnd->viewport().height;
        for (auto _ : state) {
            ms.clear();
            painted = 0;
            for (int i = 0; i < kFrames; ++i) {
                frontEnd->PumpEvents(world);
                const double start = ProcessCpuMs();
                runtime.Step(1.0 / 60.0);
                frontEnd->Render(world);
                frontEnd->Present();
                ms.push_back(ProcessCpuMs() - start);
                painted += double(frontEnd->worldRenderer().lastPaintedPixels()) / pixels;
            }
        }
        state.SetLabel(frontEnd->rendererName() + (agreed ? ", main menu" : ", consent dialog"));
        world.Quit();
    }
    Report(state, ms, painted / kFrames);
}

void BM_GameFirstScreenWindow(benchmark::State& state) {
    GameFrames(state, false);
}
BENCHMARK(BM_GameFirstScreenWindow)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_GameMainMenuWindow(benchmark::State& state) {
    GameFrames(state, true);
}
BENCHMARK(BM_GameMainMenuWindow)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
