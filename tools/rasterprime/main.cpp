// Rasterises the pictures of the game's first screens (the consent dialog as its first frame
// shows it and once it has scaled in, then the main menu) at common window sizes, into a folder
// the game reads as a primed raster cache: a first start on a fresh machine then draws its first
// frame from rasters read back instead of rasterising them. Run at build time.
//
//   velmira_rasterprime OUT_DIR WIDTHxHEIGHT...
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/core/Runtime.h"
#include "engine/core/World.h"
#include "engine/driver/Driver.h"
#include "platform/desktop/TempFolder.h"
#include "platform/sdl/OffscreenRenderer.h"

namespace {

bool Prime(const std::filesystem::path& out, int width, int height) {
    const platform::TempFolder folder("velmira-rasterprime-");
    if (!folder) return false;
    bool ok = true;
    {
        app::Options options;
        options.headless = true;
        options.quiet = true;
        options.dataDir = folder.path();  // a fresh save: the consent dialog comes first
        app::Runtime runtime(options);
        engine::World& world = runtime.world();
        world.viewport.width = static_cast<float>(width);
        world.viewport.height = static_cast<float>(height);
        platform::WorldRendererOptions rendererOptions = platform::OffscreenRenderer::ExactOptions();
        rendererOptions.rasterCacheDir = out;
        platform::OffscreenRenderer renderer(world.log(), rendererOptions);
        engine::Driver::Hooks hooks;
        hooks.step = [&](double seconds) { runtime.Step(seconds); };
        engine::Driver driver(world, hooks);

        runtime.Step(0);  // the window's first frame steps no time
        ok = ok && renderer.Render(world).has_value();
        driver.Wait(1.5);
        ok = ok && renderer.Render(world).has_value();
        ok = ok && driver.Click("OnAgree").value("ok", false);
        driver.Wait(2);
        ok = ok && renderer.Render(world).has_value();
        world.Quit();
    }  // the renderer's disk cache finishes its writes here
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: velmira_rasterprime OUT_DIR WIDTHxHEIGHT...\n");
        return 2;
    }
    const std::filesystem::path out = argv[1];
    for (int i = 2; i < argc; ++i) {
        int width = 0, height = 0;
        if (std::sscanf(argv[i], "%dx%d", &width, &height) != 2 || width < 320 || height < 240 || width > 8192 ||
            height > 8192) {
            std::fprintf(stderr, "velmira_rasterprime: bad size '%s'\n", argv[i]);
            return 2;
        }
        if (!Prime(out, width, height)) {
            std::fprintf(stderr, "velmira_rasterprime: the first screens did not draw at %s\n", argv[i]);
            return 1;
        }
    }
    return 0;
}
