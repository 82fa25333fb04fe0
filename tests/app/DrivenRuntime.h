#pragma once
// The real runtime, headless and quiet, with a driver on it: for tests that play the whole game
// in-process. Closing it quits the world as the game does when it ends (saving what it keeps).
#include <filesystem>
#include <memory>

#include "app/core/Options.h"
#include "app/core/Runtime.h"
#include "engine/driver/Driver.h"

namespace velmira_test {

inline app::Options HeadlessOptions(const std::filesystem::path& dataDir) {
    app::Options options;
    options.headless = true;
    options.drive = true;
    options.quiet = true;
    options.dataDir = dataDir;
    return options;
}

inline std::unique_ptr<engine::Driver> DriverOn(app::Runtime& runtime) {
    engine::Driver::Hooks hooks;
    hooks.step = [&runtime](double s) { runtime.Step(s); };
    return std::make_unique<engine::Driver>(runtime.world(), hooks);
}

inline void Close(std::unique_ptr<engine::Driver>& driver, std::unique_ptr<app::Runtime>& runtime) {
    driver.reset();
    if (runtime) runtime->world().Quit();
    runtime.reset();
}

}  // namespace velmira_test
