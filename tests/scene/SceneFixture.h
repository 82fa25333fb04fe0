#pragma once
// The start scene on the null services, stepped by hand at 60 Hz; Restart plays a later launch
// on the same preference store.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/driver/Driver.h"
#include "game/core/GameManager.h"
#include "game/navigation/GameNavigationController.h"
#include "platform/null/NullServices.h"
#include "platform/null/RecordingAnalyticsClient.h"
#include "scene/MainScene.h"

namespace scenetest {

class SceneTest : public ::testing::Test {
protected:
    platform::NullServices null;
    platform::RecordingAnalyticsClient analytics;
    std::unique_ptr<engine::World> world;
    scene::MainSceneOptions sceneOptions;  // as the app's flags set them

    // Builds the start scene the way the app does, without running a frame.
    void Build() {
        engine::Services s = null.services();
        s.analytics = &analytics;
        world = std::make_unique<engine::World>(s);
        world->LoadScene([options = sceneOptions](engine::World& w) { scene::BuildMainSceneWith(w, options); });
    }
    // Builds the start scene and runs its first frame.
    void Launch() {
        Build();
        Frames(1);
    }
    void Restart() {
        world->Quit();
        world.reset();
        null.prefs.Load();
        Launch();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world->Step(1.0 / 60.0);
    }
    void Seconds(double s) { Frames(static_cast<int>(s * 60.0 + 0.5)); }

    game::GameNavigationController& nav() {
        auto* controller = game::GameNavigationController::Instance(*world);
        EXPECT_NE(controller, nullptr);
        return *controller;
    }
    game::GameManager& gm() { return *game::Singleton<game::GameManager>::Instance(*world); }
    std::optional<std::string> PrefString(const std::string& key) const {
        if (!null.prefs.HasKey(key)) return std::nullopt;
        return null.prefs.GetString(key, "<not a string>");
    }
    std::vector<std::string> LogLinesStartingWith(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const auto& line : null.log.Lines())
            if (line.message.rfind(prefix, 0) == 0) out.push_back(line.message);
        return out;
    }
};

// The start scene played through the driver, as a child's finger would, with consent given on a
// fresh data folder.
class DrivenSceneTest : public SceneTest {
protected:
    std::unique_ptr<engine::Driver> driver;

    void SetUp() override {
        Launch();
        Drive();
        Ok(driver->Wait(1));
        Ok(driver->Click("OnAgree"));
        Ok(driver->Wait(1.2));
    }
    // A driver on the current world (again after Restart).
    void Drive() { driver = std::make_unique<engine::Driver>(*world); }
    static void Ok(const nlohmann::json& answer) { ASSERT_TRUE(answer.value("ok", false)) << answer.dump(); }
    // A field read through the driver.
    nlohmann::json Value(const std::string& componentDotField) {
        const nlohmann::json answer = driver->Get(componentDotField);
        EXPECT_TRUE(answer.value("ok", false)) << answer.dump();
        return answer.value("value", nlohmann::json());
    }
    // How often a sound has been started.
    int Plays(const std::string& path) const {
        int n = 0;
        for (const std::string& played : null.audio.PlayedPaths()) n += played == path ? 1 : 0;
        return n;
    }
};

}  // namespace scenetest
