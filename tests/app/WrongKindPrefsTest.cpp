// The game on a data folder whose prefs file is valid JSON with values of the wrong kinds (a
// text score, a number where a lock string belongs): each such key is a warning, and after a
// whole session the file as it was loaded is still in the folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/core/Runtime.h"
#include "engine/driver/Driver.h"
#include "engine/services/Log.h"
#include "platform/null/MemoryLogger.h"
#include "tests/platform/TempFolder.h"

namespace {

namespace fs = std::filesystem;

TEST(WrongKindPrefs, EachKeyIsLoggedAndTheLoadedFileIsKeptBesideTheOthers) {
    velmira_test::TempFolder folder;
    const std::string original =
        R"({"format":1,"values":{"IsPlayerScoreSet":"True","PlayerScore":"12","8_Dress9":0,"ADS_ENABLED":1}})";
    velmira_test::WriteBytes(folder.path() / "prefs.json", original);

    app::Options options;
    options.headless = true;
    options.drive = true;  // keeps the log in memory
    options.quiet = true;
    options.dataDir = folder.path();
    {
        app::Runtime runtime(options);
        engine::Driver::Hooks hooks;
        hooks.step = [&runtime](double s) { runtime.Step(s); };
        engine::Driver driver(runtime.world(), hooks);
        driver.Wait(2);
        driver.Quit();  // saves again: the backup no longer holds the original after this
        const std::string log = [&runtime] {
            std::string text;
            for (const auto& line : runtime.memoryLog().Lines())
                if (line.level == engine::LogLevel::Warning) text += line.message + "\n";
            return text;
        }();
        EXPECT_NE(log.find("\"PlayerScore\" holds text where a number is expected"), std::string::npos) << log;
        EXPECT_NE(log.find("\"8_Dress9\" holds a number where text is expected"), std::string::npos) << log;
    }

    std::vector<std::string> kept;
    for (const auto& entry : fs::directory_iterator(folder.path()))
        if (velmira_test::ReadBytes(entry.path()) == original) kept.push_back(entry.path().filename());
    ASSERT_EQ(kept.size(), 1u) << testing::PrintToString(folder.Entries());
    EXPECT_TRUE(kept[0].starts_with("prefs.json.corrupt-")) << kept[0];
}

}  // namespace
