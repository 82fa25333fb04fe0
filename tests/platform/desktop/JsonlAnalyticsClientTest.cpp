// The analytics file on a disk that fills up, and after a crash: a report lands as one whole line
// or not at all, and every report starts on a line of its own.
#include "platform/desktop/JsonlAnalyticsClient.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "platform/null/ManualClock.h"
#include "platform/null/MemoryLogger.h"
#include "tests/platform/TempFolder.h"

namespace {

using engine::LogLevel;
using velmira_test::ReadBytes;
using velmira_test::WriteBytes;

// Files may not grow past `bytes` while it lives: writes beyond fail as on a full disk.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        EXPECT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
        savedHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, savedHandler_);
    }

private:
    rlimit saved_{};
    void (*savedHandler_)(int) = nullptr;
};

class JsonlFile : public testing::Test {
protected:
    velmira_test::TempFolder folder;
    platform::MemoryLogger log;
    platform::ManualClock clock{engine::FromCivil({2026, 12, 24, 9, 30, 0})};
    platform::JsonlAnalyticsClient client{folder.path(), &log, &clock};

    void SetUp() override { client.SetEnabled(true); }
    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        std::istringstream in(ReadBytes(client.file()));
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    static std::string ScreenOf(const std::string& line) {
        return nlohmann::json::parse(line).at("screenName").get<std::string>();
    }
};

TEST_F(JsonlFile, AReportThatDoesNotFitLeavesNothingAndTheNextOneIsWhole) {
    client.LogScreenView("MainMenu Screen");
    const std::string before = ReadBytes(client.file());
    {
        FileSizeLimit full(before.size() + 20);  // room for a part of the next line only
        client.LogScreenView("Final Screen");
    }
    EXPECT_EQ(ReadBytes(client.file()), before);
    EXPECT_TRUE(log.Contains(LogLevel::Error, client.file().string())) << log.Text();

    client.LogScreenView("DressUp Screen");
    const std::vector<std::string> lines = Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(ScreenOf(lines[0]), "MainMenu Screen");
    EXPECT_EQ(ScreenOf(lines[1]), "DressUp Screen");
}

TEST_F(JsonlFile, ALineLeftUnfinishedByACrashIsEndedBeforeTheNextReport) {
    const std::string torn = R"({"time":"2026-12-24 0)";
    WriteBytes(client.file(), torn);
    client.LogScreenView("Final Screen");
    const std::vector<std::string> lines = Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], torn);
    EXPECT_EQ(ScreenOf(lines[1]), "Final Screen");
}

}  // namespace
