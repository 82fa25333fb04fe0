// Rasterises pictures of the game at common window sizes into a folder the game reads as a primed
// raster cache, so a first play on a fresh machine reads them back instead of rasterising them in
// the frame that first shows them: every picture of the first screens (the consent dialog as its
// first frame shows it and once it has scaled in, then the main menu), and those of every later
// screen of a play-through: a screen's first frame then reads its pictures back instead of
// rasterising a dozen of them at once. On the dress-up screen, every item she may wear is drawn
// on her (each is only its band of her canvas, so all of them take little room), every page of
// each grid shown, and a button held and a cell chosen, so neither a tap nor the background
// rasterises one. The stitching screen draws one seam of three, picked as it starts: every first
// seam is drawn, so none is rasterised in the frame that first shows it. Run at build time.
//
//   velmira_rasterprime OUT_DIR WIDTHxHEIGHT...
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/core/Runtime.h"
#include "engine/core/World.h"
#include "engine/driver/Driver.h"
#include "engine/ui/Widget.h"
#include "game/sewing/ClothStitchingPanel.h"
#include "platform/desktop/TempFolder.h"
#include "platform/sdl/OffscreenRenderer.h"

namespace {

// Driver scripts from the main menu of a fresh game; "draw" renders the moment, "draw upcoming"
// renders it once with each picture a shown widget may be given next in its place, "draw pages"
// pages the shown row to its end, rendering each page, "draw seams" renders it with each of the
// stitching's first seams shown in turn.
const std::vector<std::vector<std::string>>& LaterScreens() {
    static const std::vector<std::vector<std::string>> scripts = {
        {"push SelectionScene", "wait 1.5", "draw"},
        {"push DressSelection", "wait 1.5", "draw", "click OnButtonClicked 3", "wait 1", "draw",
         "click OnButtonClicked 6", "wait 1", "draw", "click OnWatchVideoButtonClicked", "frames 1", "draw", "wait 9",
         "draw"},
        {"push FabricChooser", "wait 2", "draw"},
        {"push GamePlayPanel", "wait 2", "draw"},
        {"push StitchingPanel", "wait 2", "draw"},
        {"push ClothStitchingPanel", "wait 2", "draw", "draw seams"},
        {"push DressupPanel", "wait 2", "draw", "draw upcoming", "draw pages",
         // A held button and a chosen cell show their pressed, selected and ticked looks.
         "press OnShoesButtonClicked", "frames 2", "draw", "release", "wait 0.5", "draw",
         "press OnShoesSelectionClicked 2", "frames 2", "draw", "release", "wait 1.5", "draw", "draw pages",
         "click OnNecklessButtonClicked", "wait 0.5", "draw", "draw pages", "click OnCrownsButtonClicked", "wait 0.5",
         "draw", "draw pages", "click OnDressButtonClicked", "wait 0.5", "press OnNextButtonClicked", "frames 2",
         "draw", "release", "wait 3", "draw"},
    };
    return scripts;
}

// Draws the world once for each picture a shown widget may be given next, that picture in place of
// its own (and of its fabric), then puts its own back.
bool DrawUpcoming(engine::World& world, platform::OffscreenRenderer& renderer) {
    std::vector<engine::TextureWidget*> widgets;
    world.ForEachNode([&](engine::Node& node) {
        for (const auto& component : node.components())
            if (auto* widget = dynamic_cast<engine::TextureWidget*>(component.get());
                widget && widget->isActiveAndEnabled() && !widget->upcoming.empty())
                widgets.push_back(widget);
    });
    bool ok = true;
    for (engine::TextureWidget* widget : widgets) {
        const std::shared_ptr<const engine::Texture> own = widget->texture();
        const engine::Repaint repaint = widget->repaint;
        widget->repaint = {};
        for (const std::shared_ptr<const engine::Texture>& next : widget->upcoming) {
            if (!next) continue;
            widget->SetTexture(next);
            ok = ok && renderer.Render(world).has_value();
        }
        widget->SetTexture(own);
        widget->repaint = repaint;
    }
    return ok;
}

// Pages the shown row on while it has a next page, rendering each page once it has slid in.
bool DrawPages(engine::World& world, engine::Driver& driver, platform::OffscreenRenderer& renderer) {
    constexpr int kMostPages = 20;
    for (int page = 0; page < kMostPages && driver.Click("NextPage").value("ok", false); ++page) {
        driver.Wait(1);
        if (!renderer.Render(world).has_value()) return false;
    }
    return true;
}

// Renders the stitching screen once with each first seam (ClothStitchingPanel::gentlePatterns)
// shown alone, then shows the one it drew again.
bool DrawSeams(engine::World& world, platform::OffscreenRenderer& renderer) {
    const game::ClothStitchingPanel* panel = nullptr;
    world.ForEachNode([&](engine::Node& node) {
        if (auto* found = node.GetComponent<game::ClothStitchingPanel>(); found && node.activeInHierarchy())
            panel = found;
    });
    if (!panel) return false;
    std::vector<engine::Node*> seams;
    engine::Node* drawn = nullptr;
    for (const auto& seam : panel->gentlePatterns)
        if (seam) {
            seams.push_back(seam.get());
            if (seam->activeSelf()) drawn = seam.get();
        }
    bool ok = true;
    for (engine::Node* seam : seams) {
        for (engine::Node* other : seams) other->SetActive(other == seam);
        ok = ok && renderer.Render(world).has_value();
    }
    for (engine::Node* seam : seams) seam->SetActive(seam == drawn);
    return ok;
}

// Plays a fresh game (its saves in `saves`) at width x height, its renderer's raster cache in
// `rasters`: past the first frame, `play` acts through the driver and draws, and says whether all
// of it went well. The cache has finished its writes when this returns.
bool PlayFresh(const std::filesystem::path& saves, const std::filesystem::path& rasters, int width, int height,
               const std::function<bool(engine::World&, engine::Driver&, platform::OffscreenRenderer&)>& play) {
    app::Options options;
    options.headless = true;
    options.quiet = true;
    options.dataDir = saves;
    options.throwAwaySaves = true;  // the folder goes with the run
    app::Runtime runtime(options);
    engine::World& world = runtime.world();
    world.viewport.width = static_cast<float>(width);
    world.viewport.height = static_cast<float>(height);
    platform::WorldRendererOptions rendererOptions = platform::OffscreenRenderer::ExactOptions();
    rendererOptions.rasterCacheDir = rasters;
    // Never trimmed: the dress-up screen's items alone outgrow the game's disk budget.
    rendererOptions.diskBudgetBytes = std::uintmax_t{4} << 30;
    platform::OffscreenRenderer renderer(world.log(), rendererOptions);
    engine::Driver::Hooks hooks;
    hooks.step = [&](double seconds) { runtime.Step(seconds); };
    engine::Driver driver(world, hooks);
    runtime.Step(0);  // the window's first frame steps no time
    const bool ok = play(world, driver, renderer);
    world.Quit();
    return ok;
}

// Every picture of the first screens into `out`: the consent dialog's first frame, the dialog
// scaled in, the main menu.
bool Prime(const std::filesystem::path& out, int width, int height) {
    const platform::TempFolder folder("velmira-rasterprime-");
    if (!folder) return false;
    const auto play = [](engine::World& world, engine::Driver& driver, platform::OffscreenRenderer& renderer) {
        bool ok = renderer.Render(world).has_value();
        driver.Wait(1.5);
        ok = ok && renderer.Render(world).has_value();
        ok = ok && driver.Click("OnAgree").value("ok", false);
        driver.Wait(2);
        return ok && renderer.Render(world).has_value();
    };
    return PlayFresh(folder.path(), out, width, height, play);  // a fresh save: the consent dialog first
}

// The pictures of a later screen, played by `script` from the main menu, into `out`.
bool PrimeLater(const std::filesystem::path& out, int width, int height, const std::vector<std::string>& script) {
    const platform::TempFolder folder("velmira-rasterprime-");
    if (!folder) return false;
    const auto play = [&](engine::World& world, engine::Driver& driver, platform::OffscreenRenderer& renderer) {
        driver.Wait(1.5);
        bool ok = driver.Click("OnAgree").value("ok", false);
        driver.Wait(2);
        for (const std::string& line : script) {
            if (!ok) break;
            if (line == "draw")
                ok = renderer.Render(world).has_value();
            else if (line == "draw upcoming")
                ok = DrawUpcoming(world, renderer);
            else if (line == "draw pages")
                ok = DrawPages(world, driver, renderer);
            else if (line == "draw seams")
                ok = DrawSeams(world, renderer);
            else
                ok = driver.Execute(line).value("ok", false);
            if (!ok) std::fprintf(stderr, "velmira_rasterprime: '%s' failed at %dx%d\n", line.c_str(), width, height);
        }
        return ok;
    };
    const std::filesystem::path rasters = folder.path() / "rasters";
    const bool ok = PlayFresh(folder.path() / "saves", rasters, width, height, play);
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(rasters, error)) {
        const std::filesystem::path kept = out / entry.path().filename();
        if (!std::filesystem::exists(kept, error)) std::filesystem::rename(entry.path(), kept, error);
    }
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
        for (const std::vector<std::string>& script : LaterScreens())
            if (!PrimeLater(out, width, height, script)) {
                std::fprintf(stderr, "velmira_rasterprime: a later screen did not draw at %s\n", argv[i]);
                return 1;
            }
    }
    return 0;
}
