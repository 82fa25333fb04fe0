#pragma once
// A World on the null services stepped by hand at 60 Hz, for the game's components on their
// own (without the scene set-up).
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/core/World.h"
#include "platform/null/NullServices.h"
#include "platform/null/RecordingAnalyticsClient.h"

namespace gametest {

class GameTest : public ::testing::Test {
protected:
    platform::NullServices null;
    platform::RecordingAnalyticsClient analytics;
    std::unique_ptr<engine::World> world = NewWorld();

    std::unique_ptr<engine::World> NewWorld() {
        engine::Services s = null.services();
        s.analytics = &analytics;
        return std::make_unique<engine::World>(s);
    }
    // A later launch: the store reloads what was last saved, and a new World starts.
    void Restart() {
        world->Quit();
        world.reset();
        null.prefs.Load();
        world = NewWorld();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world->Step(1.0 / 60.0);
    }
    void Seconds(double s) { Frames(static_cast<int>(s * 60.0 + 0.5)); }
    std::optional<std::string> PrefString(const std::string& key) const {
        if (!null.prefs.HasKey(key)) return std::nullopt;
        return null.prefs.GetString(key, "<not a string>");
    }
};

}  // namespace gametest
