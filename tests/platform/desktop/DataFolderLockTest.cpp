#include "platform/desktop/DataFolderLock.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <optional>

#include "tests/platform/TempFolder.h"

namespace {

using platform::DataFolderLock;
using Status = DataFolderLock::Status;
using velmira_test::TempFolder;

TEST(DataFolderLock, OneHolderAtATimeAndTheNextOnceItHasGone) {
    TempFolder folder;
    std::optional<DataFolderLock> first(std::in_place, folder.path());
    ASSERT_EQ(first->status(), Status::Held) << first->error();
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"velmira.lock"});
    EXPECT_EQ(DataFolderLock(folder.path()).status(), Status::InUse);
    first.reset();
    EXPECT_EQ(DataFolderLock(folder.path()).status(), Status::Held);
}

// A lock that cannot be taken is reported and never stops a game: a folder in its place, or a
// data folder that cannot be written in.
TEST(DataFolderLock, ALockFileThatCannotBeMadeIsUnavailableWithTheReason) {
    TempFolder folder;
    std::filesystem::create_directory(folder.path() / "velmira.lock");
    const DataFolderLock inPlace(folder.path());
    EXPECT_EQ(inPlace.status(), Status::Unavailable);
    EXPECT_NE(inPlace.error().find("velmira.lock"), std::string::npos) << inPlace.error();

    const DataFolderLock missing(folder.path() / "no such folder");
    EXPECT_EQ(missing.status(), Status::Unavailable);
    EXPECT_NE(missing.error().find("cannot open"), std::string::npos) << missing.error();
}

}  // namespace
