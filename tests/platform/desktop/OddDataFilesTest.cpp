// A FIFO, or a link to a device, in the place of a file the game keeps: each reader and writer
// comes back at once, logs the name, and treats the file as unreadable. On a fault the alarm ends
// the test binary instead of a hang.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "platform/desktop/FilePrefsPersistence.h"
#include "platform/desktop/JsonNotificationScheduler.h"
#include "platform/desktop/JsonlAnalyticsClient.h"
#include "platform/null/ManualClock.h"
#include "platform/null/MemoryLogger.h"
#include "tests/platform/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using engine::LogLevel;
using platform::MemoryLogger;

// Opening a FIFO normally blocks until the other end is opened too. The null device fails more
// quietly: it reads as empty and swallows what is written, so a plain open would look like
// success.
enum class Kind { Fifo, DeviceLink };

// One file name together with the code that uses it; the name also goes into the test's name.
struct Reader {
    const char* file;
    // Uses the file as the game does; checks what is particular to it.
    std::function<void(const fs::path& folder, MemoryLogger& log, platform::ManualClock& clock)> use;
    // GoogleTest finds this by argument-dependent lookup and prints the file name instead of the
    // raw bytes of the struct.
    friend void PrintTo(const Reader& r, std::ostream* os) { *os << r.file; }
};

// Four files times two kinds gives eight tests, each with a folder of its own.
class OddDataFiles : public testing::TestWithParam<std::tuple<Reader, Kind>> {
protected:
    // After 20 seconds SIGALRM ends the process, since its default action is not changed here;
    // TearDown cancels the alarm so that it cannot hit a later test.
    void SetUp() override { ::alarm(20); }
    void TearDown() override { ::alarm(0); }

    velmira_test::TempFolder folder;
    MemoryLogger log;
    platform::ManualClock clock{engine::FromCivil({2024, 3, 5, 14, 7, 9})};
};

TEST_P(OddDataFiles, AreTreatedAsUnreadableAndNeverWaitedOn) {
    const auto& [reader, kind] = GetParam();
    const fs::path odd = folder.path() / reader.file;
    if (kind == Kind::Fifo) {
        ASSERT_EQ(::mkfifo(odd.c_str(), 0644), 0);
    } else {
        fs::create_symlink("/dev/null", odd);
    }
    reader.use(folder.path(), log, clock);
    // The full path has to appear in an error, whichever class did the reading or writing.
    EXPECT_TRUE(log.Contains(LogLevel::Error, odd.string())) << log.Text();
}

// Shared by the preferences file and its backup. Load must give up on the odd entry, and the
// following Write must still succeed.
void ExpectPrefsStartEmptyAndSave(const fs::path& folder, MemoryLogger& log, platform::ManualClock& clock) {
    platform::FilePrefsPersistence persistence(folder, &log, &clock);
    EXPECT_EQ(persistence.Load(), std::nullopt);
    EXPECT_TRUE(persistence.Write(R"({"format":1,"values":{"n":1}})"));
    // This check follows links, so a prefs.json that still pointed at the device would fail it.
    EXPECT_TRUE(fs::is_regular_file(folder / "prefs.json"));
}

INSTANTIATE_TEST_SUITE_P(
    Files, OddDataFiles,
    testing::Combine(
        testing::Values(Reader{"prefs.json",
                               [](const fs::path& folder, MemoryLogger& log, platform::ManualClock& clock) {
                                   ExpectPrefsStartEmptyAndSave(folder, log, clock);
                                   // Kept aside as a corrupt file is, not deleted.
                                   const fs::path aside = folder / "prefs.json.corrupt-20240305-140709";
                                   EXPECT_TRUE(fs::exists(fs::symlink_status(aside)));
                               }},
                        Reader{"prefs.json.bak", ExpectPrefsStartEmptyAndSave},
                        Reader{"notifications.json",
                               [](const fs::path& folder, MemoryLogger& log, platform::ManualClock& clock) {
                                   EXPECT_NE(
                                       platform::JsonNotificationScheduler::ListText(folder).find("not a regular file"),
                                       std::string::npos);
                                   platform::JsonNotificationScheduler scheduler(folder, &log, &clock);
                                   EXPECT_TRUE(scheduler.Pending().empty());
                               }},
                        Reader{"analytics.jsonl",
                               [](const fs::path& folder, MemoryLogger& log, platform::ManualClock& clock) {
                                   platform::JsonlAnalyticsClient client(folder, &log, &clock);
                                   client.SetEnabled(true);
                                   client.LogScreenView("MainMenu Screen");
                                   EXPECT_TRUE(log.Contains(LogLevel::Error, "not a regular file")) << log.Text();
                               }}),
        testing::Values(Kind::Fifo, Kind::DeviceLink)),
    [](const auto& info) {
        std::string name = std::get<0>(info.param).file;
        std::erase_if(name, [](char c) { return c == '.'; });
        return name + (std::get<1>(info.param) == Kind::Fifo ? "Fifo" : "DeviceLink");
    });

}  // namespace
