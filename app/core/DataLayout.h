#pragma once
// Where the game's files are: its art, sounds and settings (asset roots, searched in order) and
// the rasters primed at build time, and the language catalogues. Two layouts are tried, and the
// first that holds the art wins:
//   1. installed: ../share/games/velmira from the folder of the executable, as `cmake --install`
//      and the package lay it out (cmake/Package.cmake), under whatever prefix it went to, with
//      the catalogues in ../share/locale;
//   2. the build tree the binary was built in (the source assets, the build's sounds, rasters
//      and catalogues), for a developer's ./run play.
// So an installed game never reads the source or build tree, even while they exist.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app {

struct DataLayout {
    std::string_view kind;                               // "installed layout" or "build tree", for the log
    std::vector<std::filesystem::path> assetRoots;       // the first holds the art and settings.json
    std::optional<std::filesystem::path> primedRasters;  // none where that folder is missing
    std::filesystem::path catalogues;                    // <code>/LC_MESSAGES/velmira.mo under it
};

// The installed layout beside an executable at `executable`.
DataLayout InstalledLayout(const std::filesystem::path& executable);
// The source and build trees this binary was built from.
DataLayout BuildTreeLayout();
// Whether a layout's first asset root holds the art: the UI pictures and settings.json.
bool HasArt(const DataLayout& layout);
// The layouts looked at for the running executable, in order (the installed one only when the
// executable's path can be read).
std::vector<DataLayout> DataLayoutCandidates();
// The first candidate that has the art; none when none has.
std::optional<DataLayout> FindDataLayout(const std::vector<DataLayout>& candidates = DataLayoutCandidates());
// One line for the log naming the layout chosen and its folders.
std::string DescribeDataLayout(const DataLayout& layout);
// The error when no candidate has the art, naming every place looked at.
std::string NoArtMessage(const std::vector<DataLayout>& candidates);

// The chosen layout's asset roots (empty when there is no art anywhere) and primed rasters.
std::vector<std::filesystem::path> AssetRoots();
std::vector<std::filesystem::path> PrimedRasterDirs();

}  // namespace app
