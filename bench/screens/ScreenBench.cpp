// Frame cost of every screen of a play-through, in the game's window, as one table. Each row of
// ScreenTable.h is played through the driver in a fresh game at each window size: its screen is
// reached and settled, and must be the one shown; the first second after it was asked for and
// every frame of its moment (one 1/60 s game step, draw and present, as the game loop runs them)
// are timed as the whole process's CPU time, so work on helper threads counts against the frame
// it overlaps. The table gives the median, the 99th percentile and the worst frame, the worst of
// the first second, the share of the window repainted per frame, and the pictures rasterised (or
// read back from the disk cache) during the moment. A row over budget (at 1920x1080 a frame over
// 16.7 ms or a p99 over 4 ms; at 3840x2160 a p99 over 4.5 times the 1920x1080 one) is marked
// OVER and the program exits 1.
// Pictures come from a disk cache of this run's own, empty at the start of each window size, and
// the rasters primed at build time: a screen's first pictures are rasterised or read back when
// first shown, as on a first play-through.
//
//   velmira_screen_bench [--size WxH]... [--only TEXT]
// Needs a display (./run bench starts Xvfb when there is none). With VELMIRA_BENCH_FRAMES set,
// every timed frame's cost is also printed on standard error, row by row, with [made+read back]
// after a frame that rasterised pictures or read them back from the disk cache.
#include <stdlib.h>
#include <time.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "app/core/DataLayout.h"
#include "app/core/Runtime.h"
#include "app/core/WindowedDriver.h"
#include "bench/screens/ScreenTable.h"
#include "engine/core/World.h"
#include "engine/driver/Driver.h"
#include "platform/desktop/StderrLogger.h"
#include "platform/desktop/TempFolder.h"

namespace {

// When a returning player's row played its first launch.
constexpr const char* kFirstLaunchClock = "2026-06-01 10:00:00";

double ProcessCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

struct Size {
    int width = 0, height = 0;
};

// The first second after a row's screen is asked for, timed with its moment.
constexpr int kArrivalFrames = 60;
// A row over either at 1920x1080 fails; a row at 3840x2160 fails above kGrowthBudget times its
// 1920x1080 p99 (four times the pixels, and no more than that in cost).
constexpr double kMaxMsBudget = 16.7, kP99MsBudget = 4.0, kGrowthBudget = 4.5;

struct RowResult {
    std::vector<double> ms;
    double arrivalMax = 0;  // of the first second
    double repainted = 0;   // summed share of the window per frame
    std::uint64_t rasterised = 0, fromDisk = 0;
    std::vector<std::string> notes;  // per frame, with VELMIRA_BENCH_FRAMES: what it made or read back
    std::string error;
};

RowResult Play(const bench::ScreenRow& row, Size size, const std::filesystem::path& rasterCache, engine::Logger& log) {
    RowResult result;
    const platform::TempFolder data("velmira-bench-save-");
    app::Options options;
    options.dataDir = data.path();
    options.quiet = true;
    if (row.reach.hoursLater > 0) {
        options.clock = engine::ParseTime(kFirstLaunchClock);
        result.error = app::PlayFirstLaunch(options);
        if (!result.error.empty()) return result;
        options.clock->seconds += std::int64_t{row.reach.hoursLater} * 3600;
    }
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
        platform::WorldRenderer& renderer = session->frontEnd().worldRenderer();
        const engine::Viewport viewport = session->frontEnd().viewport();
        const double pixels = double(viewport.width) * viewport.height;
        bool timing = false;
        const bool perFrame = getenv("VELMIRA_BENCH_FRAMES") != nullptr;
        double start = 0;
        platform::TextureCacheStats startStats;
        session->beforeFrame = [&] {
            start = ProcessCpuMs();
            if (perFrame) startStats = renderer.textureStats();
        };
        session->afterFrame = [&] {
            if (!timing) return;
            result.ms.push_back(ProcessCpuMs() - start);
            result.repainted += double(renderer.lastPaintedPixels()) / pixels;
            if (!perFrame) return;
            const platform::TextureCacheStats now = renderer.textureStats();
            const auto made = now.rasterisations - startStats.rasterisations;
            const auto read = now.diskReads - startStats.diskReads;
            result.notes.push_back(made + read == 0 ? std::string()
                                                    : "[" + std::to_string(made) + "+" + std::to_string(read) + "]");
        };
        driver.Frames(1);
        // The screen's first second, from the push (or the launch, or the agreement) on.
        play::Arrival arrival;
        arrival.before = [&] { timing = true; };
        arrival.after = [&] {
            const int more = kArrivalFrames - static_cast<int>(result.ms.size());
            if (more > 0) child.Frames(more);
            timing = false;
            result.arrivalMax = *std::max_element(result.ms.begin(), result.ms.end());
        };
        try {
            play::ReachSettled(child, row.reach, arrival);
        } catch (const play::Stuck& stuck) {
            result.error = "reaching it: " + stuck.Line();
            return result;
        }

        const auto before = renderer.textureStats();
        timing = true;
        try {
            row.moment(child);
        } catch (const play::Stuck& stuck) {
            result.error = stuck.Line();
        }
        timing = false;
        if (getenv("VELMIRA_BENCH_FRAMES")) {
            for (std::size_t i = 0; i < result.ms.size(); ++i)
                std::fprintf(stderr, "%.2f%s ", result.ms[i], i < result.notes.size() ? result.notes[i].c_str() : "");
            std::fprintf(stderr, "\n");
        }
        session->beforeFrame = session->afterFrame = nullptr;
        const auto after = renderer.textureStats();
        result.rasterised = after.rasterisations - before.rasterisations;
        result.fromDisk = after.diskReads - before.diskReads;
    }
    return result;
}

std::string Ms(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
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
    if (sizes.empty()) sizes = {{1920, 1080}, {2560, 1440}, {3840, 2160}};

    platform::StderrLogger log(true);
    bool failed = false;
    std::printf("Frame cost per screen in the game window: process CPU per frame (game step, draw, present)\n");
    std::printf("%-26s %-10s %7s %8s %8s %8s %9s %10s %9s\n", "screen", "window", "frames", "p50 ms", "p99 ms",
                "max ms", "1st s max", "repainted", "rasters");
    std::map<std::string, double, std::less<>> p99At1080;
    std::vector<std::string> over;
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
            const double p99 = Percentile(r.ms, 0.99), max = *std::max_element(r.ms.begin(), r.ms.end());
            // Over budget: at 1920x1080 a frame over 16.7 ms or a p99 over 4 ms; at 3840x2160 a
            // p99 that grew faster than the pixels.
            std::string verdict;
            if (size.width == 1920 && size.height == 1080) {
                p99At1080[std::string(row.name)] = p99;
                if (max > kMaxMsBudget) verdict += " max over " + Ms(kMaxMsBudget);
                if (p99 > kP99MsBudget) verdict += " p99 over " + Ms(kP99MsBudget);
            } else if (size.width == 3840 && size.height == 2160) {
                const auto at1080 = p99At1080.find(row.name);
                if (at1080 != p99At1080.end() && p99 > kGrowthBudget * std::max(at1080->second, 0.5))
                    verdict += " p99 over " + Ms(kGrowthBudget) + "x 1920x1080's";
            }
            std::printf("%-26.*s %-10s %7zu %8.2f %8.2f %8.2f %9.2f %9.1f%% %5llu+%llu%s%s\n", int(row.name.size()),
                        row.name.data(), window.c_str(), r.ms.size(), Percentile(r.ms, 0.5), p99, max, r.arrivalMax,
                        100.0 * r.repainted / frames, static_cast<unsigned long long>(r.rasterised),
                        static_cast<unsigned long long>(r.fromDisk), verdict.empty() ? "" : "  OVER:", verdict.c_str());
            if (!verdict.empty()) over.push_back(std::string(row.name) + " at " + window + ":" + verdict);
            std::fflush(stdout);
        }
    }
    std::printf("rasters: made + read back from the disk cache during the moment (after the first second)\n");
    for (const std::string& line : over) std::fprintf(stderr, "velmira_screen_bench: over budget: %s\n", line.c_str());
    return failed || !over.empty() ? 1 : 0;
}
