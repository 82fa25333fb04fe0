// Writers killed with SIGKILL at random moments must leave a preference file that loads as the
// old content or the new one, whole, and never as an error or an empty store.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <nlohmann/json.hpp>
#include <random>
#include <thread>

#include "platform/desktop/FilePrefsPersistence.h"
#include "platform/null/ManualClock.h"
#include "platform/null/MemoryLogger.h"
#include "tests/platform/TempFolder.h"

namespace {

using engine::LogLevel;
using engine::PrefsStore;
using platform::FilePrefsPersistence;
using platform::MemoryLogger;

constexpr int kKills = 200;

// Large enough that a write takes a while, and tied to the counter so a mix of two saves shows.
std::string Payload(int counter) {
    return std::string(24 * 1024, static_cast<char>('a' + counter % 26)) + "#" + std::to_string(counter);
}

// Runs in the forked child until it is killed: saves counter, counter + 1, … as fast as it can.
[[noreturn]] void SaveForever(const std::filesystem::path& folder, int counter) {
    MemoryLogger log;
    PrefsStore store(std::make_unique<FilePrefsPersistence>(folder, &log), &log);
    for (;; ++counter) {
        store.SetInt("counter", counter);
        store.SetString("payload", Payload(counter));
        if (!store.Save()) ::_exit(3);
    }
}

TEST(PrefsCrashSafety, KilledWritersLeaveTheOldOrTheNewContent) {
    velmira_test::TempFolder folder;
    // The first content lands before any writer is killed; a few saves also time one write.
    std::chrono::steady_clock::duration saveTime{};
    {
        PrefsStore first(std::make_unique<FilePrefsPersistence>(folder.path(), nullptr));
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < 5; ++i) {
            first.SetInt("counter", 0);
            first.SetString("payload", Payload(0));
            ASSERT_TRUE(first.Save());
        }
        saveTime = (std::chrono::steady_clock::now() - start) / 5;
    }

    // Kills spread over about four writes: some before the first save lands, most in later ones.
    const auto spread = std::chrono::duration_cast<std::chrono::microseconds>(saveTime * 4).count();
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed) + ", kills within " + std::to_string(spread) + " us");
    std::mt19937 random(seed);
    std::uniform_int_distribution<long> delayMicros(0, std::clamp<long>(spread, 2000, 40000));

    int last = 0;
    int roundsWithNewContent = 0;
    for (int round = 0; round < kKills; ++round) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) SaveForever(folder.path(), last + 1);

        std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random)));
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "writer stopped by itself, status " << status << ", round " << round;

        MemoryLogger log;
        platform::ManualClock clock;
        PrefsStore loaded(std::make_unique<FilePrefsPersistence>(folder.path(), &log, &clock), &log);
        loaded.Load();
        ASSERT_TRUE(log.Lines().empty()) << "round " << round << ":\n" << log.Text();
        const int counter = loaded.GetInt("counter", -1);
        ASSERT_GE(counter, last) << "round " << round;
        ASSERT_EQ(loaded.GetString("payload"), Payload(counter)) << "round " << round;
        ASSERT_EQ(loaded.ToJson().size(), 2u) << "round " << round;
        if (counter > last) ++roundsWithNewContent;
        last = counter;
    }
    RecordProperty("roundsWithNewContent", roundsWithNewContent);
    // Both outcomes must have come up, or the kills did not land at random moments of the writes.
    EXPECT_GT(roundsWithNewContent, kKills / 10);
    EXPECT_LT(roundsWithNewContent, kKills);

    // Killed writers leave temp files; the next save clears them, and no corrupt copy was made.
    PrefsStore survivor(std::make_unique<FilePrefsPersistence>(folder.path(), nullptr));
    survivor.Load();
    ASSERT_TRUE(survivor.Save());
    EXPECT_EQ(folder.Entries(), (std::vector<std::string>{"prefs.json", "prefs.json.bak"}));
}

}  // namespace
