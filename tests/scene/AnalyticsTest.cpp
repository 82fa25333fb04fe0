#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/services/Constants.h"
#include "game/services/GoogleAnalytics.h"
#include "platform/desktop/JsonlAnalyticsClient.h"
#include "tests/scene/SceneFixture.h"

namespace scenetest {
namespace {

using platform::AnalyticsReport;
using Reports = std::vector<AnalyticsReport>;

TEST_F(SceneTest, ConsentStartsTheSessionAndWithdrawalDropsLaterReports) {
    Launch();
    game::GoogleAnalytics::LogScreenView(*world, "MainMenu Screen");  // before consent: dropped
    gm().OnAnalyticsComponentEnable();
    game::GoogleAnalytics::LogScreenView(*world, "GDPRConsent Screen");
    Frames(1);
    game::GoogleAnalytics::LogEvent(*world, game::Constants::GA_CATEGORY_FEEDBACK, game::Constants::GA_ACTION_NOTNOW,
                                    game::Constants::GA_LABEL_NO_FEEDBACK, 0);
    game::GoogleAnalytics::LogEvent(*world, "GDPR", "GDPR WITHDRAWAL", "Agree", 0);
    gm().OnAnalyticsComponentDisable();
    game::GoogleAnalytics::LogScreenView(*world, "MainMenu Screen");

    // The session starts on the wrapper's first frame, after the view sent with the switch.
    EXPECT_EQ(analytics.reports(),
              (Reports{AnalyticsReport::ScreenView("GDPRConsent Screen"), AnalyticsReport::Session("session start"),
                       AnalyticsReport::Event("Feedback", "Not Now", "No Feedback", 0),
                       AnalyticsReport::Event("GDPR", "GDPR WITHDRAWAL", "Agree", 0)}));
    EXPECT_EQ(analytics.dropped(), (Reports{AnalyticsReport::ScreenView("MainMenu Screen"),
                                            AnalyticsReport::ScreenView("MainMenu Screen")}));

    // Quitting stops the session, which a switched-off client drops.
    world->Quit();
    EXPECT_EQ(analytics.dropped().back(), AnalyticsReport::Session("session stop"));
}

TEST_F(SceneTest, ASessionAlreadyAgreedToStopsAtQuit) {
    Launch();
    gm().OnAnalyticsComponentEnable();
    Frames(1);
    world->Quit();
    EXPECT_EQ(analytics.reports(),
              (Reports{AnalyticsReport::Session("session start"), AnalyticsReport::Session("session stop")}));
}

class JsonlClientTest : public ::testing::Test {
protected:
    std::filesystem::path folder = std::filesystem::path(VELMIRA_BINARY_DIR) / "test-data" /
                                   ::testing::UnitTest::GetInstance()->current_test_info()->name();
    platform::NullServices null;

    // The folder is cleared beforehand too: the client appends, so lines left by an aborted run
    // would end up in the comparison.
    void SetUp() override { std::filesystem::remove_all(folder); }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // Reads one JSON value per line. A missing file gives an empty list, and a broken line makes
    // parse throw, which fails the test.
    std::vector<nlohmann::json> Lines() const {
        std::vector<nlohmann::json> lines;
        std::ifstream in(folder / "analytics.jsonl");
        for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
        return lines;
    }
};

TEST_F(JsonlClientTest, AppendsOneObjectPerReportWhileOnAndNothingWhileOff) {
    platform::JsonlAnalyticsClient client(folder, &null.log, &null.clock);
    // While the client is off a report still reaches the log, but the file is not even created.
    client.LogScreenView("MainMenu Screen");
    EXPECT_TRUE(null.log.Contains(engine::LogLevel::Log, "MainMenu Screen"));
    EXPECT_FALSE(std::filesystem::exists(client.file()));

    client.SetEnabled(true);
    client.StartSession();
    // The step gives the session start another time than the later reports, which shows that each
    // line carries the time of its own report.
    null.clock.Advance(5);
    client.LogScreenView("Final Screen");
    client.LogEvent("GDPR", "GDPR WITHDRAWAL", "Agree", 0);
    client.SetEnabled(false);
    // This comes after switching off, so the expected lines below hold no session stop.
    client.StopSession();

    // The clock moved once, by 5 seconds, so going back 5 from now gives the time of the session
    // start.
    const std::string t0 = engine::TimeText(engine::LocalTime{null.clock.Now().seconds - 5});
    const std::string t1 = engine::TimeText(null.clock.Now());
    EXPECT_EQ(Lines(), (std::vector<nlohmann::json>{
                           {{"time", t0}, {"kind", "session start"}},
                           {{"time", t1}, {"kind", "screen view"}, {"screenName", "Final Screen"}},
                           {{"time", t1},
                            {"kind", "event"},
                            {"category", "GDPR"},
                            {"action", "GDPR WITHDRAWAL"},
                            {"label", "Agree"},
                            {"value", 0}},
                       }));
}

TEST_F(JsonlClientTest, AnUnwritableFolderIsLoggedAndTheGameGoesOn) {
    std::filesystem::create_directories(folder);
    // A plain file where the folder should be makes writing fail for every user, even one whom
    // permission bits would not stop.
    std::ofstream(folder / "blocker") << "a file where a folder should be";
    platform::JsonlAnalyticsClient client(folder / "blocker", &null.log, &null.clock);
    client.SetEnabled(true);
    client.LogScreenView("Final Screen");
    EXPECT_TRUE(null.log.Contains(engine::LogLevel::Error, "analytics.jsonl"));
}

}  // namespace
}  // namespace scenetest
