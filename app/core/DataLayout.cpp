#include "app/core/DataLayout.h"

#include <system_error>

#ifndef VELMIRA_INSTALLED_DATA_DIR
#define VELMIRA_INSTALLED_DATA_DIR "../share/games/velmira"
#endif
#ifndef VELMIRA_INSTALLED_CATALOGUE_DIR
#define VELMIRA_INSTALLED_CATALOGUE_DIR "../share/locale"
#endif
#ifndef VELMIRA_CATALOGUE_DIR
#define VELMIRA_CATALOGUE_DIR ""
#endif
#ifndef VELMIRA_ASSET_DIR
#define VELMIRA_ASSET_DIR ""
#endif
#ifndef VELMIRA_GENERATED_ASSET_DIR
#define VELMIRA_GENERATED_ASSET_DIR ""
#endif
#ifndef VELMIRA_PRIMED_RASTER_DIR
#define VELMIRA_PRIMED_RASTER_DIR ""
#endif

namespace app {

namespace fs = std::filesystem;

namespace {

std::optional<fs::path> IfFolder(const fs::path& folder) {
    std::error_code ec;
    if (!folder.empty() && fs::is_directory(folder, ec)) return folder;
    return std::nullopt;
}

}  // namespace

DataLayout InstalledLayout(const fs::path& executable) {
    const fs::path data = (executable.parent_path() / VELMIRA_INSTALLED_DATA_DIR).lexically_normal();
    return {"installed layout",
            {data / "assets"},
            IfFolder(data / "rasters"),
            (executable.parent_path() / VELMIRA_INSTALLED_CATALOGUE_DIR).lexically_normal()};
}

DataLayout BuildTreeLayout() {
    return {"build tree",
            {fs::path(VELMIRA_ASSET_DIR), fs::path(VELMIRA_GENERATED_ASSET_DIR)},
            IfFolder(VELMIRA_PRIMED_RASTER_DIR),
            fs::path(VELMIRA_CATALOGUE_DIR)};
}

bool HasArt(const DataLayout& layout) {
    if (layout.assetRoots.empty()) return false;
    const fs::path& root = layout.assetRoots.front();
    std::error_code ec;
    return !root.empty() && fs::is_directory(root / "UI", ec) && fs::is_regular_file(root / "settings.json", ec);
}

std::vector<DataLayout> DataLayoutCandidates() {
    std::vector<DataLayout> candidates;
    std::error_code ec;
    const fs::path executable = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) candidates.push_back(InstalledLayout(executable));
    candidates.push_back(BuildTreeLayout());
    return candidates;
}

std::optional<DataLayout> FindDataLayout(const std::vector<DataLayout>& candidates) {
    for (const DataLayout& layout : candidates) {
        if (HasArt(layout)) return layout;
    }
    return std::nullopt;
}

std::string DescribeDataLayout(const DataLayout& layout) {
    std::string line = "Game files from the ";
    line.append(layout.kind).append(":");
    for (const fs::path& root : layout.assetRoots) line.append(" ").append(root.string());
    if (layout.primedRasters) return line + " (primed rasters in " + layout.primedRasters->string() + ")";
    return line + " (no primed rasters)";
}

std::string NoArtMessage(const std::vector<DataLayout>& candidates) {
    std::string message = "the game's art is missing; looked in";
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        const DataLayout& layout = candidates[i];
        const fs::path where = layout.assetRoots.empty() ? fs::path() : layout.assetRoots.front();
        message += (i == 0 ? " " : " and ") + where.string() + " (" + std::string(layout.kind) + ")";
    }
    return message + " for UI/ and settings.json: reinstall the game, or build it with ./run play";
}

std::vector<fs::path> AssetRoots() {
    const std::optional<DataLayout> layout = FindDataLayout();
    return layout ? layout->assetRoots : std::vector<fs::path>{};
}

std::vector<fs::path> PrimedRasterDirs() {
    const std::optional<DataLayout> layout = FindDataLayout();
    if (!layout || !layout->primedRasters) return {};
    return {*layout->primedRasters};
}

}  // namespace app
