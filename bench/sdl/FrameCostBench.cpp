// CPU cost of drawing one frame of the first screen at 1280 x 720: the offscreen software
// renderer (what headless screenshots use and the floor on a machine without a GPU) and, when a
// display is there, the game window itself. Each run draws 600 frames and reports the median,
// the 99th percentile and the worst frame, plus the process's peak memory.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <vector>

#include "bench/sdl/FirstScreen.h"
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

void Report(benchmark::State& state, std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    auto at = [&](double q) { return ms[std::min(ms.size() - 1, static_cast<std::size_t>(q * ms.size()))]; };
    state.counters["p50_ms"] = at(0.50);
    state.counters["p99_ms"] = at(0.99);
    state.counters["max_ms"] = ms.back();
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

// The game window (needs a display, e.g. xvfb-run): Render and Present of a frame that must be
// drawn, timed as the whole process's CPU time, so a GPU driver's helper threads count too.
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

}  // namespace

BENCHMARK_MAIN();
