// velmira_synth OUTDIR: renders every clip of the sound manifest into OUTDIR/<Name>.wav.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <future>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "scene/SoundManifest.h"
#include "tools/synth/Clips.h"
#include "tools/synth/Wav.h"

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    using namespace tools::synth;
    using namespace scene::sounds;
    if (argc != 2) {
        std::fprintf(stderr, "usage: velmira_synth OUTDIR\n");
        return 2;
    }
    const fs::path outDir = argv[1];
    std::error_code ec;
    fs::create_directories(outDir, ec);
    if (ec) {
        std::fprintf(stderr, "velmira_synth: cannot create %s: %s\n", outDir.string().c_str(), ec.message().c_str());
        return 1;
    }

    const auto started = std::chrono::steady_clock::now();
    // Clips are independent, so they render side by side; the music takes the longest.
    struct Rendered {
        std::optional<Signal> signal;
        double milliseconds = 0.0;
    };
    std::vector<std::future<Rendered>> jobs;
    for (const ClipInfo& clip : kClips) {
        jobs.push_back(std::async(std::launch::async, [name = clip.name] {
            const auto clipStarted = std::chrono::steady_clock::now();
            Rendered rendered{RenderClip(name)};
            rendered.milliseconds =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - clipStarted).count();
            return rendered;
        }));
    }
    for (std::size_t i = 0; i < kClips.size(); ++i) {
        const ClipInfo& clip = kClips[i];
        const std::string name(clip.name);
        const Rendered rendered = jobs[i].get();
        const std::optional<Signal>& signal = rendered.signal;
        if (!signal) {
            std::fprintf(stderr, "velmira_synth: no recipe for clip %s\n", name.c_str());
            return 1;
        }
        if (signal->IsLoop() != clip.loops) {
            std::fprintf(stderr, "velmira_synth: clip %s renders as a %s but the manifest says %s\n", name.c_str(),
                         signal->IsLoop() ? "loop" : "one-shot", clip.loops ? "it loops" : "it does not loop");
            return 1;
        }
        std::string error;
        if (!WriteWav(outDir / WavFileName(clip), *signal, error)) {
            std::fprintf(stderr, "velmira_synth: %s\n", error.c_str());
            return 1;
        }
        std::printf("%-14s %6.2f s  peak %.2f  rms %.3f%s  (%.0f ms)\n", name.c_str(), signal->Seconds(),
                    signal->Peak(), signal->Rms(), clip.loops ? "  loop" : "", rendered.milliseconds);
    }
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("velmira_synth: %zu clips in %.2f s -> %s\n", kClips.size(), elapsed, outDir.string().c_str());
    return 0;
}
