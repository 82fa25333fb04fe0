#include "platform/desktop/XdgPaths.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/null/MemoryLogger.h"
#include "tests/platform/ScopedEnv.h"
#include "tests/platform/TempFolder.h"

namespace {

using velmira_test::ScopedEnv;
using velmira_test::TempFolder;

TEST(XdgPaths, DataFolderFollowsXdgDataHome) {
    TempFolder folder;
    const ScopedEnv data("XDG_DATA_HOME", (folder.path() / "data").c_str());
    const std::filesystem::path dir = platform::XdgPaths().DataDir();
    EXPECT_EQ(dir, folder.path() / "data" / "velmira");
    EXPECT_TRUE(std::filesystem::is_directory(dir));
}

TEST(XdgPaths, RelativeOrMissingXdgDataHomeMeansHomeLocalShare) {
    TempFolder folder;
    const ScopedEnv home("HOME", folder.path().c_str());
    {
        // A relative value must count as missing; used as it stands, it would put the data under
        // whatever the working directory happens to be.
        const ScopedEnv data("XDG_DATA_HOME", "relative/data");
        EXPECT_EQ(platform::XdgPaths().DataDir(), folder.path() / ".local" / "share" / "velmira");
    }
    const ScopedEnv data("XDG_DATA_HOME", nullptr);
    EXPECT_EQ(platform::XdgPaths().DataDir(), folder.path() / ".local" / "share" / "velmira");
    EXPECT_TRUE(std::filesystem::is_directory(folder.path() / ".local" / "share" / "velmira"));
}

TEST(XdgPaths, PicturesFolderComesFromTheUserDirProgram) {
    TempFolder folder;
    const ScopedEnv home("HOME", folder.path().c_str());
    const std::filesystem::path answer = folder.path() / "Bilder";
    // The script answers only when its first argument is PICTURES. The slash at the end of its
    // answer has to be gone from the result, because a filesystem path "Bilder/" does not equal
    // "Bilder".
    velmira_test::WriteScript(folder.path() / "user-dir",
                              "#!/bin/sh\n[ \"$1\" = PICTURES ] && echo '" + answer.string() + "/'\n");
    EXPECT_EQ(platform::XdgPaths(nullptr, (folder.path() / "user-dir").string()).PicturesDir(), answer);
    EXPECT_TRUE(std::filesystem::is_directory(answer));
}

TEST(XdgPaths, PicturesFolderFallsBackToHomePictures) {
    TempFolder folder;
    const ScopedEnv home("HOME", folder.path().c_str());
    platform::MemoryLogger log;
    EXPECT_EQ(platform::XdgPaths(&log, (folder.path() / "missing").string()).PicturesDir(), folder.path() / "Pictures");
    // An unconfigured pictures folder is reported as the home folder itself.
    velmira_test::WriteScript(folder.path() / "user-dir", "#!/bin/sh\necho \"$HOME\"\n");
    EXPECT_EQ(platform::XdgPaths(&log, (folder.path() / "user-dir").string()).PicturesDir(),
              folder.path() / "Pictures");
    velmira_test::WriteScript(folder.path() / "failing", "#!/bin/sh\necho /somewhere; exit 1\n");
    EXPECT_EQ(platform::XdgPaths(&log, (folder.path() / "failing").string()).PicturesDir(), folder.path() / "Pictures");
}

}  // namespace
