#include "platform/desktop/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/platform/TempFolder.h"

namespace {

namespace fs = std::filesystem;

TEST(TempFolder, IsFreshAndGoesWithItsContentsUnlessKept) {
    velmira_test::TempFolder parent;
    fs::path gone, kept;
    {
        const platform::TempFolder a("saves-", parent.path());
        const platform::TempFolder b("saves-", parent.path());
        ASSERT_TRUE(a && b) << a.error() << b.error();
        EXPECT_NE(a.path(), b.path());
        EXPECT_EQ(a.path().parent_path(), parent.path());
        EXPECT_TRUE(a.path().filename().string().starts_with("saves-")) << a.path();
        velmira_test::WriteBytes(a.path() / "inner" / "prefs.json", "{}");
        gone = a.path();

        platform::TempFolder keep("saves-", parent.path());
        kept = keep.Keep();
    }
    EXPECT_FALSE(fs::exists(gone));
    EXPECT_TRUE(fs::is_directory(kept));
    EXPECT_EQ(parent.Entries(), std::vector<std::string>{kept.filename().string()});
}

TEST(TempFolder, SaysWhyItCouldNotBeMade) {
    velmira_test::TempFolder parent;
    const platform::TempFolder folder("saves-", parent.path() / "missing");
    EXPECT_FALSE(folder);
    EXPECT_TRUE(folder.path().empty());
    EXPECT_EQ(folder.error(), "No such file or directory");
}

}  // namespace
