// Where the game takes its files from: the installed layout beside the executable wins over the
// build tree even while the build tree is there, a layout without the art is passed over, and
// with the art nowhere the error names every place looked at.
#include "app/core/DataLayout.h"

#include <gtest/gtest.h>

#include "tests/platform/TempFolder.h"

namespace {

namespace fs = std::filesystem;

enum class Files { None, SettingsOnly, Art };

void Lay(const fs::path& root, Files files) {
    if (files == Files::None) return;
    velmira_test::WriteBytes(root / "settings.json", "{}");
    if (files == Files::Art) fs::create_directories(root / "UI");
}

struct LayoutCase {
    const char* name;
    Files installed, built;
    const char* chosen;  // the kind of layout taken; null: none has the art
};

class DataLayoutTest : public testing::TestWithParam<LayoutCase> {};

TEST_P(DataLayoutTest, TakesTheFirstLayoutThatHasTheArt) {
    const LayoutCase& c = GetParam();
    velmira_test::TempFolder tmp;
    const fs::path prefix = tmp.path() / "prefix";
    const fs::path data = prefix / "share" / "games" / "velmira";
    Lay(data / "assets", c.installed);
    fs::create_directories(data / "rasters");
    const app::DataLayout installed = app::InstalledLayout(prefix / "games" / "velmira");
    ASSERT_EQ(installed.assetRoots, std::vector<fs::path>{data / "assets"});
    ASSERT_EQ(installed.primedRasters, data / "rasters");
    ASSERT_EQ(installed.catalogues, prefix / "share" / "locale");
    const app::DataLayout built{"build tree",
                                {tmp.path() / "src" / "assets", tmp.path() / "build" / "assets"},
                                {},
                                tmp.path() / "build" / "locale"};
    Lay(built.assetRoots.front(), c.built);

    const std::vector<app::DataLayout> candidates{installed, built};
    const std::optional<app::DataLayout> found = app::FindDataLayout(candidates);
    if (!c.chosen) {
        ASSERT_FALSE(found) << found->kind;
        const std::string message = app::NoArtMessage(candidates);
        EXPECT_NE(message.find((data / "assets").string() + " (installed layout)"), std::string::npos) << message;
        EXPECT_NE(message.find((tmp.path() / "src" / "assets").string() + " (build tree)"), std::string::npos)
            << message;
        return;
    }
    ASSERT_TRUE(found);
    EXPECT_EQ(found->kind, c.chosen);
    EXPECT_EQ(found->assetRoots,
              std::string_view(c.chosen) == "installed layout" ? installed.assetRoots : built.assetRoots);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, DataLayoutTest,
    testing::Values(LayoutCase{"InstalledBesideABuildTree", Files::Art, Files::Art, "installed layout"},
                    LayoutCase{"InstalledWithoutPictures", Files::SettingsOnly, Files::Art, "build tree"},
                    LayoutCase{"NotInstalled", Files::None, Files::Art, "build tree"},
                    LayoutCase{"InstalledAlone", Files::Art, Files::None, "installed layout"},
                    LayoutCase{"NoArtAnywhere", Files::SettingsOnly, Files::SettingsOnly, nullptr}),
    [](const testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.name); });

}  // namespace
