// Frame cost of every screen of a play-through, in the game's window, as one table. Each row of
// ScreenTable.h is played through the driver in a fresh game at each window size: its screen is
// reached and settled untimed, and must be the one shown; then every frame of its moment (one
// 1/60 s game step, draw and present, as the game loop runs them) is timed as the whole
// process's CPU time, so work on helper threads counts against the frame it overlaps. The
// table gives the median, the 99th percentile and the worst frame, the share of the window
// repainted per frame, and the pictures rasterised (or read back from the disk cache) meanwhile.
// Pictures come from a disk cache of this run's own, empty at the start of each window size, and
// the rasters primed at build time: a screen's first pictures are rasterised or read back when
// first shown, as on a first play-through.
//
//   velmira_screen_bench [--size WxH]... [--only TEXT]
// Needs a display (./run bench starts Xvfb when there is none). With VELMIRA_BENCH_FRAMES set,
// every timed frame's cost is also printed on standard error, row by row.
#include <stdlib.h>
#include <time.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/core/Runtime.h"
#include "app/core/WindowedDriver.h"
#include "bench/screens/ScreenTable.h"
#include "engine/core/World.h"
#include "engine/driver/Driver.h"
#include "platform/desktop/StderrLogger.h"
#include "platform/desktop/TempFolder.h"

namespace {

double ProcessCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

struct Size {
    int width = 0, height = 0;
};

struct RowResult {
    std::vector<double> ms;
    double repainted = 0;  // summed share of the window per frame
    std::uint64_t rasterised = 0, fromDisk = 0;
    std::string error;
};

RowResult Play(const bench::ScreenRow& row, Size size, const std::filesystem::path& rasterCache, engine::Logger& log) {
    RowResult result;
    const platform::TempFolder data("velmira-bench-save-");
    app::Options options;
    options.dataDir = data.path();
    options.quiet = true;
    platform::FrontEndOptions window;
    window.width = size.width;
    window.height = size.height;
    window.vsync = false;  // the 60 Hz limiter paces frames, as on a display without vsync
    window.renderer.rasterCacheDir = rasterCache;
    window.renderer.primedRasterDirs = app::PrimedRasterDirs();  // as the game ships
    {
        auto session = app::WindowedSession::Open(options, window, log, /*sound=*/false);
        if (!session) {
            result.error = "no window could be opened";
            return result;
        }
        engine::Driver& driver = session->driver();
        play::Child child(driver, session->world());
        driver.Frames(1);
        try {
            play::ReachSettled(child, row.reach);
        } catch (const play::Stuck& stuck) {
            result.error = "reaching it: " + stuck.Line();
            return result;
        }

        platform::WorldRenderer& renderer = session->frontEnd().worldRenderer();
        const engine::Viewport viewport = session->frontEnd().viewport();
        const double pixels = double(viewport.width) * viewport.height;
        const auto before = renderer.textureStats();
        double start = 0;
        session->beforeFrame = [&] { start = ProcessCpuMs(); };
        session->afterFrame = [&] {
            result.ms.push_back(ProcessCpuMs() - start);
            result.repainted += double(renderer.lastPaintedPixels()) / pixels;
        };
        try {
            row.moment(child);
        } catch (const play::Stuck& stuck) {
            result.error = stuck.Line();
        }
        if (getenv("VELMIRA_BENCH_FRAMES")) {
            for (double m : result.ms) std::fprintf(stderr, "%.2f ", m);
            std::fprintf(stderr, "\n");
        }
        session->beforeFrame = session->afterFrame = nullptr;
        const auto after = renderer.textureStats();
        result.rasterised = after.rasterisations - before.rasterisations;
        result.fromDisk = after.diskReads - before.diskReads;
    }
    return result;
}

// Nearest rank: the smallest frame time that `share` of the frames do not exceed.
double Percentile(std::vector<double> ms, double share) {
    if (ms.empty()) return 0;
    std::sort(ms.begin(), ms.end());
    const auto rank = static_cast<std::size_t>(std::ceil(share * double(ms.size())));
    return ms[std::clamp<std::size_t>(rank, 1, ms.size()) - 1];
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<Size> sizes;
    std::string only;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        Size s;
        if (arg == "--size" && i + 1 < argc && std::sscanf(argv[i + 1], "%dx%d", &s.width, &s.height) == 2 &&
            s.width >= 320 && s.height >= 240) {
            sizes.push_back(s);
            ++i;
        } else if (arg == "--only" && i + 1 < argc) {
            only = argv[++i];
        } else {
            std::fprintf(stderr, "usage: velmira_screen_bench [--size WxH]... [--only TEXT]\n");
            return 2;
        }
    }
    if (sizes.empty()) sizes = {{1280, 720}, {1920, 1080}};

    platform::StderrLogger log(true);
    bool failed = false;
    std::printf("Frame cost per screen in the game window: process CPU per frame (game step, draw, present)\n");
    std::printf("%-26s %-10s %7s %8s %8s %8s %10s %9s\n", "screen", "window", "frames", "p50 ms", "p99 ms", "max ms",
                "repainted", "rasters");
    for (Size size : sizes) {
        const platform::TempFolder rasterCache("velmira-bench-rasters-");
        for (const bench::ScreenRow& row : bench::ScreenRows()) {
            if (!only.empty() && row.name.find(only) == std::string_view::npos) continue;
            const RowResult r = Play(row, size, rasterCache.path(), log);
            const std::string window = std::to_string(size.width) + "x" + std::to_string(size.height);
            if (!r.error.empty() || r.ms.empty()) {
                std::printf("%-26.*s %-10s  FAILED: %s\n", int(row.name.size()), row.name.data(), window.c_str(),
                            r.error.empty() ? "no frames" : r.error.c_str());
                failed = true;
                continue;
            }
            const double frames = double(r.ms.size());
            std::printf("%-26.*s %-10s %7zu %8.2f %8.2f %8.2f %9.1f%% %5llu+%llu\n", int(row.name.size()),
                        row.name.data(), window.c_str(), r.ms.size(), Percentile(r.ms, 0.5), Percentile(r.ms, 0.99),
                        *std::max_element(r.ms.begin(), r.ms.end()), 100.0 * r.repainted / frames,
                        static_cast<unsigned long long>(r.rasterised), static_cast<unsigned long long>(r.fromDisk));
            std::fflush(stdout);
        }
    }
    std::printf("rasters: made + read back from the disk cache during the timed frames\n");
    return failed ? 1 : 0;
}
