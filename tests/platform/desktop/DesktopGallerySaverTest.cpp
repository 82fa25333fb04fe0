#include "platform/desktop/DesktopGallerySaver.h"

#include <gtest/gtest.h>

#include "platform/desktop/DesktopShareSheet.h"
#include "platform/null/MemoryLogger.h"
#include "tests/platform/TempFolder.h"

namespace {

using engine::LogLevel;
using platform::MemoryLogger;
using velmira_test::ReadBytes;
using velmira_test::TempFolder;

const std::vector<std::uint8_t> kPng = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 1, 2, 3};

std::string AsText(const std::vector<std::uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

TEST(DesktopGallerySaver, WritesThePictureIntoItsAlbum) {
    TempFolder folder;
    MemoryLogger log;
    platform::DesktopGallerySaver gallery(folder.path(), &log);
    const auto path = gallery.Save(kPng, "Velmira", "Velmira 2024-03-05_14-07-09");
    ASSERT_TRUE(path.has_value()) << log.Text();
    EXPECT_EQ(*path, folder.path() / "Velmira" / "Velmira 2024-03-05_14-07-09.png");
    EXPECT_EQ(ReadBytes(*path), AsText(kPng));
    EXPECT_EQ(gallery.Save(kPng, "Velmira", "Shot.PNG"), folder.path() / "Velmira" / "Shot.PNG");
}

TEST(DesktopGallerySaver, ASecondPictureOfTheSameNameKeepsTheFirst) {
    TempFolder folder;
    MemoryLogger log;
    platform::DesktopGallerySaver gallery(folder.path(), &log);
    const std::vector<std::uint8_t> other = {0x89, 'P', 'N', 'G', 9};
    const auto first = gallery.Save(kPng, "Velmira", "Velmira 2024-03-05_14-07-09");
    const auto second = gallery.Save(other, "Velmira", "Velmira 2024-03-05_14-07-09");
    ASSERT_TRUE(first && second);
    EXPECT_EQ(*second, folder.path() / "Velmira" / "Velmira 2024-03-05_14-07-09 (2).png");
    EXPECT_EQ(ReadBytes(*first), AsText(kPng));
    EXPECT_EQ(ReadBytes(*second), AsText(other));
}

TEST(DesktopGallerySaver, RefusesNamesThatAreNotOnePlainSegment) {
    TempFolder folder;
    MemoryLogger log;
    platform::DesktopGallerySaver gallery(folder.path() / "Pictures", &log);
    EXPECT_FALSE(gallery.Save(kPng, "..", "x"));
    EXPECT_FALSE(gallery.Save(kPng, "Velmira", "../x"));
    EXPECT_FALSE(gallery.Save(kPng, "Velmira", "sub/x"));
    EXPECT_FALSE(gallery.Save(kPng, "", "x"));
    EXPECT_FALSE(gallery.Save(kPng, "Velmira", ""));
    EXPECT_FALSE(gallery.Save({}, "Velmira", "empty"));
    EXPECT_EQ(log.Count(LogLevel::Error), 6u) << log.Text();
    EXPECT_TRUE(folder.Entries().empty());
}

TEST(DesktopShareSheet, SharesOnlyAFileThatExists) {
    TempFolder folder;
    MemoryLogger log;
    platform::DesktopShareSheet share(&log);
    const std::filesystem::path file = folder.path() / "Velmira.png";
    EXPECT_FALSE(share.Share(file, "Velmira", "Hey"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, file.string())) << log.Text();
    velmira_test::WriteBytes(file, AsText(kPng));
    EXPECT_TRUE(share.Share(file, "Velmira", "Hey"));
    EXPECT_TRUE(log.Contains(LogLevel::Log, "Shared " + file.string() + " with subject \"Velmira\"")) << log.Text();
}

}  // namespace
