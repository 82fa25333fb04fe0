// The consent flow in the real game on desktop services: prefs file, settings file and the local
// analytics file in a fresh data folder, two launches in a row.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/core/Runtime.h"
#include "engine/driver/Driver.h"
#include "tests/app/DrivenRuntime.h"
#include "tests/platform/TempFolder.h"

namespace menustest {
namespace {

class ConsentRunTest : public ::testing::Test {
protected:
    velmira_test::TempFolder folder;
    std::unique_ptr<app::Runtime> runtime;
    std::unique_ptr<engine::Driver> driver;

    void Start() {
        runtime = std::make_unique<app::Runtime>(velmira_test::HeadlessOptions(folder.path()));
        driver = velmira_test::DriverOn(*runtime);
    }
    void Stop() { velmira_test::Close(driver, runtime); }
    nlohmann::json Run(const std::string& command) { return driver->Execute(command); }
    // The screen views of analytics.jsonl, in order.
    std::vector<std::string> ScreenViews() const {
        std::vector<std::string> views;
        std::ifstream in(folder.path() / "analytics.jsonl");
        for (std::string line; std::getline(in, line);) {
            const nlohmann::json report = nlohmann::json::parse(line, nullptr, false);
            if (report.is_object() && report.value("kind", "") == "screen view")
                views.push_back(report.value("screenName", ""));
        }
        return views;
    }
};

TEST_F(ConsentRunTest, AgreeOnceAndTheNextLaunchOpensTheMainMenuAtOnce) {
    Start();
    Run("frames 1");
    EXPECT_EQ(Run("stack")["stack"], nlohmann::json::array({"GDPRConsentPopup"}));
    ASSERT_TRUE(Run("click OnAgree")["ok"].get<bool>());
    Run("wait 1.2");
    EXPECT_EQ(Run("stack")["stack"], nlohmann::json::array({"GDPRConsentPopup", "MainMenu"}));
    EXPECT_EQ(Run("prefs")["prefs"]["ADS_ENABLED"], 1);
    EXPECT_EQ(Run("get GameSettings.rateUsURL")["value"].get<std::string>().empty(), false);
    Stop();
    EXPECT_EQ(ScreenViews(), (std::vector<std::string>{"GDPRConsent Screen", "MainMenu Screen"}));

    Start();
    Run("frames 2");
    EXPECT_EQ(Run("stack")["stack"], nlohmann::json::array({"GDPRConsentPopup", "MainMenu"}));
    EXPECT_FALSE(Run("click OnAgree")["ok"].get<bool>());  // no dialog to agree on
    Stop();
    // The file grows across launches: two views from the first, then one more main menu view. A
    // second consent view here would mean the dialog had asked again.
    EXPECT_EQ(ScreenViews(), (std::vector<std::string>{"GDPRConsent Screen", "MainMenu Screen", "MainMenu Screen"}));
}

}  // namespace
}  // namespace menustest
