#include "platform/desktop/DesktopGallerySaver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <thread>

#include "platform/desktop/AtomicFile.h"
#include "platform/desktop/DesktopShareSheet.h"
#include "platform/null/MemoryLogger.h"
#include "tests/platform/TempFolder.h"

namespace {

using engine::LogLevel;
using platform::DesktopGallerySaver;
using platform::MemoryLogger;
using velmira_test::ReadBytes;
using velmira_test::TempFolder;
using Work = DesktopGallerySaver::Work;

// A 1 x 1 image whose "encoding" is a PNG signature and its one pixel, so a file tells which
// image it came from; an empty image does not encode.
engine::ImageRGB24 Pixel(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return {1, 1, {r, g, b}};
}
std::vector<std::uint8_t> FakeEncode(const engine::ImageRGB24& image) {
    if (image.pixels.empty()) return {};
    std::vector<std::uint8_t> bytes = {0x89, 'P', 'N', 'G'};
    bytes.insert(bytes.end(), image.pixels.begin(), image.pixels.end());
    return bytes;
}
std::string Encoded(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    const auto bytes = FakeEncode(Pixel(r, g, b));
    return {bytes.begin(), bytes.end()};
}

// The frame thread's way of waiting: it looks again later and never blocks.
bool Finishes(const engine::GallerySave& save) {
    // Up to 500 waits of 10 ms, about five seconds in all. A save that is already finished returns
    // without sleeping.
    for (int i = 0; i < 500 && !save.finished; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return save.finished;
}

class GallerySaverTest : public testing::TestWithParam<Work> {
protected:
    TempFolder folder;
    int lookups = 0;
    // Declared after `folder` and `lookups`, which its lookup uses, so it is destroyed before
    // them. In background mode work may still be running until its destructor is done.
    DesktopGallerySaver gallery{[this] {
                                    ++lookups;
                                    return folder.path();
                                },
                                FakeEncode, GetParam()};
};

TEST_P(GallerySaverTest, WritesThePictureIntoItsAlbumAndAsksForTheFolderOnce) {
    EXPECT_EQ(lookups, 0) << "nobody waits for the lookup before the first photo";
    const auto save = gallery.Save(Pixel(1, 2, 3), "Velmira", "Velmira 2024-03-05_14-07-09");
    ASSERT_TRUE(Finishes(*save));
    ASSERT_TRUE(save->path.has_value()) << save->error;
    EXPECT_EQ(*save->path, folder.path() / "Velmira" / "Velmira 2024-03-05_14-07-09.png");
    EXPECT_EQ(ReadBytes(*save->path), Encoded(1, 2, 3));
    const auto named = gallery.Save(Pixel(4, 5, 6), "Velmira", "Shot.PNG");
    ASSERT_TRUE(Finishes(*named));
    // A name that already ends in .PNG keeps its ending as written; the one above had none and got
    // .png.
    EXPECT_EQ(named->path, folder.path() / "Velmira" / "Shot.PNG");
    // The second save reuses the folder found for the first.
    EXPECT_EQ(lookups, 1);
}

TEST_P(GallerySaverTest, PhotosOfTheSameSecondAreAllKept) {
    const auto first = gallery.Save(Pixel(1, 1, 1), "Velmira", "Velmira 2024-03-05_14-07-09");
    const auto second = gallery.Save(Pixel(2, 2, 2), "Velmira", "Velmira 2024-03-05_14-07-09");
    const auto third = gallery.Save(Pixel(3, 3, 3), "Velmira", "Velmira 2024-03-05_14-07-09");
    // All three are requested before any wait, so in background mode they can be pending together
    // and each must still see the names taken before it.
    ASSERT_TRUE(Finishes(*first) && Finishes(*second) && Finishes(*third));
    ASSERT_TRUE(first->path && second->path && third->path);
    // In the order they were taken.
    const std::filesystem::path album = folder.path() / "Velmira";
    EXPECT_EQ(*first->path, album / "Velmira 2024-03-05_14-07-09.png");
    EXPECT_EQ(*second->path, album / "Velmira 2024-03-05_14-07-09 (2).png");
    EXPECT_EQ(*third->path, album / "Velmira 2024-03-05_14-07-09 (3).png");
    EXPECT_EQ(ReadBytes(*first->path), Encoded(1, 1, 1));
    EXPECT_EQ(ReadBytes(*second->path), Encoded(2, 2, 2));
    EXPECT_EQ(ReadBytes(*third->path), Encoded(3, 3, 3));
}

TEST_P(GallerySaverTest, RefusesNamesThatAreNotOnePlainSegmentAndPicturesThatDoNotEncode) {
    for (auto [album, name] :
         {std::pair{"..", "x"}, {"Velmira", "../x"}, {"Velmira", "sub/x"}, {"", "x"}, {"Velmira", ""}}) {
        const auto save = gallery.Save(Pixel(1, 2, 3), album, name);
        ASSERT_TRUE(Finishes(*save));
        EXPECT_FALSE(save->path) << album << " / " << name;
        EXPECT_NE(save->error.find("not a plain name"), std::string::npos) << save->error;
    }
    const auto unencodable = gallery.Save({}, "Velmira", "empty");
    ASSERT_TRUE(Finishes(*unencodable));
    EXPECT_FALSE(unencodable->path);
    EXPECT_NE(unencodable->error.find("encoded"), std::string::npos) << unencodable->error;
    EXPECT_TRUE(folder.Entries().empty());
}

// Runs every TEST_P above twice, once for each way of working, with a readable suffix in the test
// name.
INSTANTIATE_TEST_SUITE_P(Work, GallerySaverTest, testing::Values(Work::Inline, Work::Background),
                         [](const auto& info) { return info.param == Work::Inline ? "Inline" : "Background"; });

TEST(BackgroundGallerySaver, QuittingRightAfterThePhotosStillWritesThem) {
    TempFolder folder;
    std::vector<std::shared_ptr<const engine::GallerySave>> saves;
    {
        DesktopGallerySaver gallery([&] { return folder.path(); }, FakeEncode, Work::Background);
        // All five share one name, so the pending saves have to be numbered apart as well as
        // written. The results are shared pointers held outside the block and outlive the saver.
        for (std::uint8_t i = 1; i <= 5; ++i) saves.push_back(gallery.Save(Pixel(i, i, i), "Velmira", "Velmira"));
    }
    for (std::size_t i = 0; i < saves.size(); ++i) {
        // No polling here: leaving the block ran the saver's destructor, which must have finished
        // every save. Save i holds the pixel value i + 1.
        ASSERT_TRUE(saves[i]->finished) << i;
        ASSERT_TRUE(saves[i]->path) << saves[i]->error;
        const auto n = static_cast<std::uint8_t>(i + 1);
        EXPECT_EQ(ReadBytes(*saves[i]->path), Encoded(n, n, n));
    }
}

// Until it has its name the picture is nowhere in the album, whichever way it is written; a
// taken name leaves it for the next; one that never got a name leaves nothing behind.
class UnseenFileTest : public testing::TestWithParam<platform::UnseenFile::Way> {
protected:
    TempFolder home;
    std::filesystem::path album = home.path() / "Pictures" / "Velmira";
    std::filesystem::path data = home.path() / "data";
    void SetUp() override {
        std::filesystem::create_directories(album);
        std::filesystem::create_directories(data);
    }
    static std::vector<std::string> Names(const std::filesystem::path& folder) {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_P(UnseenFileTest, ThePictureAppearsInTheAlbumOnlyWholeAndUnderAFreeName) {
    using platform::CreateStatus;
    velmira_test::WriteBytes(album / "Velmira.png", "earlier");
    std::string error;
    {
        std::optional<platform::UnseenFile> file =
            platform::UnseenFile::Write(album, "Velmira.png", "new picture", {data}, error, GetParam());
        ASSERT_TRUE(file) << error;
        EXPECT_EQ(file->unnamed(), GetParam() == platform::UnseenFile::Way::Unnamed);
        EXPECT_EQ(Names(album), std::vector<std::string>{"Velmira.png"});
        EXPECT_EQ(file->Name(album / "Velmira.png", error), CreateStatus::Exists);
        EXPECT_EQ(ReadBytes(album / "Velmira.png"), "earlier");
        EXPECT_EQ(Names(album), std::vector<std::string>{"Velmira.png"});
        ASSERT_EQ(file->Name(album / "Velmira (2).png", error), CreateStatus::Created) << error;
        EXPECT_EQ(ReadBytes(album / "Velmira (2).png"), "new picture");
    }
    EXPECT_EQ(Names(album), (std::vector<std::string>{"Velmira (2).png", "Velmira.png"}));
    EXPECT_TRUE(Names(data).empty());
    {
        auto unnamed = platform::UnseenFile::Write(album, "Velmira.png", "never named", {data}, error, GetParam());
        ASSERT_TRUE(unnamed) << error;
    }
    EXPECT_EQ(Names(album).size(), 2u);
    EXPECT_TRUE(Names(data).empty());
}

INSTANTIATE_TEST_SUITE_P(Ways, UnseenFileTest,
                         testing::Values(platform::UnseenFile::Way::Unnamed, platform::UnseenFile::Way::Staged),
                         [](const auto& info) {
                             return info.param == platform::UnseenFile::Way::Unnamed ? "Unnamed" : "Staged";
                         });

// A game killed mid-write left temporary files under other names than the next photo's: the next
// save clears the album and the staging folder of them, and of nothing else.
TEST(GallerySaverLeftovers, TheNextSaveClearsWhatAKilledGameLeft) {
    TempFolder home;
    const std::filesystem::path album = home.path() / "Velmira", data = home.path() / "data";
    std::filesystem::create_directories(album);
    std::filesystem::create_directories(data);
    // 2147483000 is beyond any process id; process 1 always runs.
    for (const char* name :
         {"Velmira 2020-01-01_10-00-00.png.tmp-2147483000-0", "Velmira 2021-05-05_09-09-09 (2).PNG.tmp-2147483000-7",
          "Velmira 2022-02-02_02-02-02.png.tmp-1-0", "holiday.jpg.tmp-2147483000-0", "Velmira 2019-01-01_00-00-00.png"})
        velmira_test::WriteBytes(album / name, "x");
    velmira_test::WriteBytes(data / "Velmira.png.tmp-2147483000-3", "x");
    DesktopGallerySaver gallery([&] { return home.path(); }, FakeEncode, Work::Inline, {data});
    const auto save = gallery.Save(Pixel(1, 2, 3), "Velmira", "Velmira 2024-03-05_14-07-09");
    ASSERT_TRUE(save->path) << save->error;
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(album)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names,
              (std::vector<std::string>{"Velmira 2019-01-01_00-00-00.png", "Velmira 2022-02-02_02-02-02.png.tmp-1-0",
                                        "Velmira 2024-03-05_14-07-09.png", "holiday.jpg.tmp-2147483000-0"}));
    EXPECT_TRUE(std::filesystem::is_empty(data));
}

TEST(DesktopShareSheet, SharesOnlyAFileThatExistsAndOnlyWithAnAuthority) {
    TempFolder folder;
    MemoryLogger log;
    platform::DesktopShareSheet share(&log);
    const std::filesystem::path file = folder.path() / "Velmira.png";
    // The log keeps growing through the three calls, so each check looks for text of its own. The
    // first call fails because the file is not written yet; the other two differ only in the
    // authority.
    EXPECT_FALSE(share.Share(file, "Velmira", "Hey", true, "com.example.app"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, file.string())) << log.Text();
    velmira_test::WriteBytes(file, Encoded(1, 2, 3));
    EXPECT_FALSE(share.Share(file, "Velmira", "Hey", true, ""));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no authority")) << log.Text();
    EXPECT_TRUE(share.Share(file, "Velmira", "Hey", true, "com.example.app"));
    EXPECT_TRUE(log.Contains(LogLevel::Log, "Shared " + file.string() + " with subject \"Velmira\"")) << log.Text();
}

// The link to the file manager comes only where the desktop has one, asked once.
TEST(DesktopShareSheet, OffersTheFileManagerOnlyWhereThereIsOne) {
    TempFolder folder;
    MemoryLogger log;
    const std::filesystem::path file = folder.path() / "Velmira.png";
    velmira_test::WriteBytes(file, Encoded(1, 2, 3));
    int asked = 0;
    for (const bool there : {true, false}) {
        platform::DesktopShareSheet share(&log, [&] {
            ++asked;
            return there;
        });
        for (int i = 0; i < 2; ++i) {
            const engine::ShareResult shared = share.Share(file, "Velmira", "Hey", true, "com.example.app");
            EXPECT_TRUE(shared);
            EXPECT_FALSE(shared.pathCopied);
            EXPECT_EQ(shared.showLink, there ? platform::FolderLink(folder.path()) : "");
        }
    }
    EXPECT_EQ(asked, 2);
}

struct Folder {
    const char* path;
    const char* link;
};
class FolderLinkTest : public ::testing::TestWithParam<Folder> {};

TEST_P(FolderLinkTest, EncodesEveryByteButTheUnreservedOnesAndSlashes) {
    EXPECT_EQ(platform::FolderLink(GetParam().path), GetParam().link);
}

INSTANTIATE_TEST_SUITE_P(Paths, FolderLinkTest,
                         ::testing::Values(Folder{"/home/me/.local/share/velmira",
                                                  "file:///home/me/.local/share/velmira/"},
                                           Folder{"/home/me/My Pictures/", "file:///home/me/My%20Pictures/"},
                                           Folder{"/tmp/100%#?&x", "file:///tmp/100%25%23%3F%26x/"},
                                           Folder{"/home/zo\xc3\xab", "file:///home/zo%C3%AB/"}));

}  // namespace
