/*
 * Exercises PrefsStore on top of FilePrefsPersistence in a real temporary folder. A test plants or
 * saves files, opens a store as a new run would, and then compares the values, the folder's exact
 * entries and the log. Together the tests pin down the life of the data: a save turns the previous
 * file into the backup, a load falls back to that backup, and an unreadable file is renamed with a
 * time stamp so that later saves cannot touch it. The manual clock makes those stamped names
 * predictable.
 */
#include "platform/desktop/FilePrefsPersistence.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "platform/null/ManualClock.h"
#include "platform/null/MemoryLogger.h"
#include "tests/platform/TempFolder.h"

namespace {

using engine::LogLevel;
using engine::PrefsStore;
using platform::FilePrefsPersistence;
using platform::ManualClock;
using platform::MemoryLogger;
using velmira_test::ReadBytes;
using velmira_test::TempFolder;
using velmira_test::WriteBytes;

class FilePrefs : public testing::Test {
protected:
    // A store over the folder's file, as the game opens it at start.
    std::unique_ptr<PrefsStore> Open() {
        // The store owns the persistence, which is given the addresses of the fixture's log and
        // clock; a store must therefore not outlive the test.
        auto store =
            std::make_unique<PrefsStore>(std::make_unique<FilePrefsPersistence>(folder.path(), &log, &clock), &log);
        store->Load();
        return store;
    }
    // Uses a store without persistence, so a test can plant valid file contents without going
    // through Save.
    std::string StoreText(std::initializer_list<std::pair<const char*, int>> values) {
        PrefsStore store;
        for (const auto& [key, value] : values) store.SetInt(key, value);
        return store.Serialize();
    }
    std::filesystem::path File() const { return folder.path() / "prefs.json"; }
    std::filesystem::path Backup() const { return folder.path() / "prefs.json.bak"; }

    TempFolder folder;
    MemoryLogger log;
    // This moment appears in the names of set-aside files as 20240305-140709.
    ManualClock clock{engine::FromCivil({2024, 3, 5, 14, 7, 9})};
};

TEST_F(FilePrefs, FreshInstallationStartsEmptyWithoutComplaint) {
    auto store = Open();
    EXPECT_EQ(store->ToJson(), nlohmann::json::object());
    EXPECT_TRUE(log.Lines().empty()) << log.Text();
    EXPECT_TRUE(folder.Entries().empty());
}

TEST_F(FilePrefs, SavedValuesComeBackInTheNextRun) {
    {
        // The scope ends the first store before the second opens, so the values below can only
        // come from the disk.
        auto store = Open();
        store->SetInt("PlayerScore", 120);
        store->SetString("GameLastOpened", "2024-03-05 14:07:09");
        store->SetString("8_Dress9", "False");
        ASSERT_TRUE(store->Save());
    }
    auto store = Open();
    EXPECT_EQ(store->GetInt("PlayerScore"), 120);
    EXPECT_EQ(store->GetString("GameLastOpened"), "2024-03-05 14:07:09");
    EXPECT_EQ(store->GetString("8_Dress9"), "False");
    EXPECT_TRUE(log.Lines().empty()) << log.Text();
    // The first save had nothing to back up, and its temporary file must be gone, so exactly one
    // entry remains.
    EXPECT_EQ(folder.Entries(), (std::vector<std::string>{"prefs.json"}));
}

TEST_F(FilePrefs, EachSaveKeepsThePreviousFileAsBackup) {
    auto store = Open();
    store->SetInt("n", 1);
    ASSERT_TRUE(store->Save());
    store->SetInt("n", 2);
    ASSERT_TRUE(store->Save());
    // After saving 1 and 2 the backup holds 1; the third save moves 2 into the backup and leaves 3
    // in the file.
    EXPECT_EQ(PrefsStore::Parse(ReadBytes(Backup()))->at("n"), PrefsStore::Value(1));
    store->SetInt("n", 3);
    ASSERT_TRUE(store->Save());
    EXPECT_EQ(PrefsStore::Parse(ReadBytes(File()))->at("n"), PrefsStore::Value(3));
    EXPECT_EQ(PrefsStore::Parse(ReadBytes(Backup()))->at("n"), PrefsStore::Value(2));
    EXPECT_EQ(folder.Entries(), (std::vector<std::string>{"prefs.json", "prefs.json.bak"}));
}

TEST_F(FilePrefs, MissingFileFallsBackToTheBackup) {
    WriteBytes(Backup(), StoreText({{"VAIndex", 2}}));
    auto store = Open();
    EXPECT_EQ(store->GetInt("VAIndex"), 2);
    // Falling back is logged as a warning that names the backup, since the values were still
    // recovered.
    EXPECT_TRUE(log.Contains(LogLevel::Warning, Backup().string())) << log.Text();
}

TEST_F(FilePrefs, SavingCreatesTheFolder) {
    // Two folder levels are missing here, so creating only the last one would not be enough.
    FilePrefsPersistence persistence(folder.path() / "deeper" / "velmira", &log, &clock);
    ASSERT_TRUE(persistence.Write(StoreText({{"a", 1}})));
    EXPECT_TRUE(PrefsStore::Parse(ReadBytes(folder.path() / "deeper" / "velmira" / "prefs.json")).has_value());
}

TEST_F(FilePrefs, TempFilesOfADeadWriterAreCleanedUp) {
    // A pid that is certainly gone: a child that has exited and been reaped.
    const pid_t child = ::fork();
    // `_exit` leaves without running the exit handlers or flushing the streams that the child
    // inherited from the test binary.
    if (child == 0) ::_exit(0);
    ASSERT_GT(child, 0);
    ::waitpid(child, nullptr, 0);
    // The name carries the pid of its writer, which is how a leftover of a dead process can be
    // told from a file still being written.
    const std::string stale = "prefs.json.tmp-" + std::to_string(child) + "-0";
    WriteBytes(folder.path() / stale, "half a wri");
    auto store = Open();
    store->SetInt("n", 1);
    ASSERT_TRUE(store->Save());
    EXPECT_EQ(folder.Entries(), (std::vector<std::string>{"prefs.json"}));
}

TEST_F(FilePrefs, AFolderInTheWayMakesSaveFailWithAnError) {
    // Not loaded, so nothing has set the folder aside yet.
    std::filesystem::create_directories(File() / "occupied");
    PrefsStore store(std::make_unique<FilePrefsPersistence>(folder.path(), &log, &clock), &log);
    store.SetInt("n", 1);
    EXPECT_FALSE(store.Save());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "prefs.json")) << log.Text();
    // The failed save must leave the obstacle and its contents as they were.
    EXPECT_TRUE(std::filesystem::is_directory(File() / "occupied"));
}

struct CorruptCase {
    const char* name;
    std::string bytes;
};

std::string Truncated() {
    PrefsStore store;
    store.SetString("GameLastOpened", "2024-03-05 14:07:09");
    store.SetInt("DailyBonusIndex", 3);
    const std::string text = store.Serialize();
    // Losing the last 7 characters takes the closing brace with it, so the text begins like a
    // valid file but does not parse.
    return text.substr(0, text.size() - 7);
}

// Pairs each kind of broken file with the presence or absence of a good backup: 7 contents times 2
// gives 14 tests.
class FilePrefsCorrupt : public FilePrefs, public testing::WithParamInterface<std::tuple<CorruptCase, bool>> {};

TEST_P(FilePrefsCorrupt, FileIsMovedAsideReportedAndNeverWrittenOver) {
    const auto& [corrupt, withBackup] = GetParam();
    WriteBytes(File(), corrupt.bytes);
    if (withBackup) WriteBytes(Backup(), StoreText({{"PlayerScore", 75}}));

    auto store = Open();
    const std::filesystem::path aside = folder.path() / "prefs.json.corrupt-20240305-140709";
    ASSERT_TRUE(std::filesystem::exists(aside)) << testing::PrintToString(folder.Entries());
    EXPECT_FALSE(std::filesystem::exists(File()));
    // The bytes must match exactly, so that whatever is left in the broken file can still be
    // recovered by hand.
    EXPECT_EQ(ReadBytes(aside), corrupt.bytes);
    EXPECT_TRUE(log.Contains(LogLevel::Error, File().string())) << log.Text();
    EXPECT_TRUE(log.Contains(LogLevel::Error, aside.string())) << log.Text();
    if (withBackup) {
        // The backup supplies the whole content; nothing is merged in from the broken file.
        EXPECT_EQ(store->ToJson(), (nlohmann::json{{"PlayerScore", 75}}));
    } else {
        EXPECT_EQ(store->ToJson(), nlohmann::json::object());
    }

    // Two saves are needed: the first creates the file anew, and the second also replaces the
    // backup. Neither may reach the set-aside copy.
    store->SetInt("PlayerScore", 80);
    ASSERT_TRUE(store->Save());
    store->SetInt("PlayerScore", 85);
    ASSERT_TRUE(store->Save());
    EXPECT_EQ(ReadBytes(aside), corrupt.bytes);
    EXPECT_EQ(PrefsStore::Parse(ReadBytes(File()))->at("PlayerScore"), PrefsStore::Value(85));
    EXPECT_EQ(Open()->GetInt("PlayerScore"), 85);
}

// The cases range from text that is not JSON to valid JSON of the wrong shape, such as an array, a
// fractional number, a format other than 1 or values without their wrapper. BinaryBytes passes its
// length of 17 because a string built from the bare literal would stop at the first NUL.
INSTANTIATE_TEST_SUITE_P(
    StartingFiles, FilePrefsCorrupt,
    testing::Combine(testing::Values(CorruptCase{"Empty", ""}, CorruptCase{"TruncatedJson", Truncated()},
                                     CorruptCase{"BinaryBytes", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\xff", 17)},
                                     CorruptCase{"JsonArray", "[1, 2, 3]"},
                                     CorruptCase{"FloatValue", R"({"format":1,"values":{"PlayerScore":1.5}})"},
                                     CorruptCase{"NewerFormat", R"({"format":2,"values":{}})"},
                                     CorruptCase{"BareValues", R"({"PlayerScore":75})"}),
                     testing::Bool()),
    [](const auto& info) {
        // GoogleTest needs unique names made of letters, digits and underscores, for example
        // EmptyNoBackup.
        return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) ? "WithBackup" : "NoBackup");
    });

TEST_F(FilePrefs, CorruptCopiesOfTheSameSecondGetDistinctNames) {
    WriteBytes(File(), "first");
    // Opening moves the first file away, which frees the name for the second. The clock stands
    // still, so both copies ask for the same stamp and the later one gets the suffix -2.
    Open();
    WriteBytes(File(), "second");
    Open();
    EXPECT_EQ(ReadBytes(folder.path() / "prefs.json.corrupt-20240305-140709"), "first");
    EXPECT_EQ(ReadBytes(folder.path() / "prefs.json.corrupt-20240305-140709-2"), "second");
}

TEST_F(FilePrefs, CorruptBackupIsSetAsideToo) {
    WriteBytes(File(), "{");
    WriteBytes(Backup(), "[]");
    auto store = Open();
    EXPECT_EQ(store->ToJson(), nlohmann::json::object());
    EXPECT_EQ(ReadBytes(folder.path() / "prefs.json.corrupt-20240305-140709"), "{");
    EXPECT_EQ(ReadBytes(folder.path() / "prefs.json.bak.corrupt-20240305-140709"), "[]");
    // One error for each file, so neither loss goes unreported.
    EXPECT_EQ(log.Count(LogLevel::Error), 2u) << log.Text();
}

TEST_F(FilePrefs, AFolderWhereTheFileShouldBeIsSetAside) {
    std::filesystem::create_directories(File() / "inside");
    auto store = Open();
    // A folder is renamed whole, with its contents, and that frees the path for the save below.
    // The earlier test without a load shows the save failing instead.
    EXPECT_TRUE(std::filesystem::is_directory(folder.path() / "prefs.json.corrupt-20240305-140709" / "inside"));
    store->SetInt("n", 4);
    EXPECT_TRUE(store->Save());
}

}  // namespace
