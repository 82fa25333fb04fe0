// Opens the game window, draws the first-screen scene once, presents it and exits: start-up to
// the first presented frame, timed by bench/startup.sh against bare_sdl_startup. Like that
// program it prints the wall-clock time of its first present ("first-frame-ns N").
//   velmira_startup_probe                 one frame in a window, then exit
//   velmira_startup_probe --idle SECONDS  keep presenting the unchanged screen (idle CPU use)
//   velmira_startup_probe --shot FILE     draw offscreen (no display needed) and write a PNG
#include <SDL.h>

#include <sys/resource.h>
#include <time.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "bench/sdl/FirstScreen.h"
#include "platform/sdl/OffscreenRenderer.h"
#include "platform/sdl/Png.h"
#include "platform/sdl/SdlFrontEnd.h"

namespace {

int Shot(const char* file, int width, int height) {
    bench::FirstScreenServices services(VELMIRA_ASSET_DIR);
    engine::World world(services.services);
    bench::BuildFirstScreen(world);
    platform::OffscreenRenderer offscreen(services.null.log);
    auto image = offscreen.Render(world, width, height);
    const auto png = image ? platform::EncodePng(*image) : std::vector<std::uint8_t>{};
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    for (const auto& line : services.null.log.Lines()) std::fprintf(stderr, "%s\n", line.message.c_str());
    return png.empty() || !out ? 1 : 0;
}

}  // namespace

// Milliseconds since the process started, for the phase trace.
double Ms() {
    static const auto start = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

int main(int argc, char** argv) {
    Ms();
    const bool trace = std::getenv("VELMIRA_STARTUP_TRACE") != nullptr;
    double idleSeconds = 0;
    int width = 1280, height = 720;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--idle") && i + 1 < argc)
            idleSeconds = std::atof(argv[++i]);
        else if (!std::strcmp(argv[i], "--size") && i + 2 < argc)
            width = std::atoi(argv[++i]), height = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--shot") && i + 1 < argc)
            return Shot(argv[++i], width, height);
    }

    bench::FirstScreenServices services(VELMIRA_ASSET_DIR);
    platform::FrontEndOptions options;
    options.width = width;
    options.height = height;
    if (trace) std::fprintf(stderr, "%7.1f ms services\n", Ms());
    auto frontEnd = platform::SdlFrontEnd::Create(options, services.null.log);
    if (trace) std::fprintf(stderr, "%7.1f ms window and renderer\n", Ms());
    if (!frontEnd) {
        std::fprintf(stderr, "%s\n", services.null.log.Text().c_str());
        return 1;
    }
    engine::World world(services.services);
    bench::BuildFirstScreen(world);
    if (trace) std::fprintf(stderr, "%7.1f ms scene\n", Ms());

    auto start = std::chrono::steady_clock::now();
    double idleCpuStart = 0;
    int frames = 0;
    do {
        if (!frontEnd->PumpEvents(world)) break;
        world.Step(1.0 / 60.0);
        frontEnd->Render(world);
        if (trace && frames == 0) std::fprintf(stderr, "%7.1f ms first frame drawn\n", Ms());
        frontEnd->Present();
        if (frames++ == 0) {
            if (trace) std::fprintf(stderr, "%7.1f ms first frame presented\n", Ms());
            // The idle measurement starts after start-up.
            start = std::chrono::steady_clock::now();
            idleCpuStart = CpuSeconds();
            timespec now{};
            clock_gettime(CLOCK_REALTIME, &now);
            std::printf("first-frame-ns %lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
            std::fflush(stdout);
        }
    } while (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() < idleSeconds);
    if (idleSeconds > 0) {
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::printf("idle-cpu-percent %.2f frames %d renderer %s\n", 100.0 * (CpuSeconds() - idleCpuStart) / wall,
                    frames, frontEnd->rendererName().c_str());
    }
    return 0;
}
