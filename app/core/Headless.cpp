#include "app/core/Headless.h"

#include <cmath>
#include <iostream>
#include <optional>
#include <string>

#include "app/core/Runtime.h"
#include "app/core/Signals.h"
#include "engine/driver/Driver.h"
#include "engine/services/Log.h"
#include "platform/null/MemoryLogger.h"

namespace app {

int RunHeadless(const Options& options, const NextLine& nextLine, std::ostream& out, const ShotWriter& shot) {
    Runtime runtime(options);
    engine::World& world = runtime.world();
    engine::Driver::Hooks hooks;
    // After a quit signal no frame runs: the game quits as it stands, mid-wait or not.
    hooks.step = [&](double s) {
        if (!CaughtQuitSignal()) runtime.Step(s);
    };
    hooks.takeLog = [&] {
        nlohmann::json lines = nlohmann::json::array();
        for (auto& line : runtime.memoryLog().TakeNew())
            lines.push_back({{"level", engine::LogLevelName(line.level)}, {"message", line.message}});
        return lines;
    };
    if (shot) hooks.shot = [&](const std::filesystem::path& file) { return shot(world, file); };
    engine::Driver driver(world, hooks);

    if (!options.drive) {
        driver.Wait(options.after);
        int code = 0;
        if (options.shotFile && !CaughtQuitSignal()) {
            auto answer = driver.Shot(*options.shotFile);
            if (!answer["ok"].get<bool>()) {
                std::cerr << "velmira: " << answer["error"].get<std::string>() << "\n";
                code = 1;
            }
        }
        world.Quit();
        return code;
    }

    // The first frame runs before the first command, as a window shows its first frame before a
    // child can touch it: the start scene's panels are up by then.
    driver.Frames(1);
    while (const std::optional<LineReader::Line> line = nextLine()) {
        if (!line->tooLong && line->text.find_first_not_of(" \t\r") == std::string::npos) continue;
        const nlohmann::json answer =
            line->tooLong ? engine::Driver::Error(LineReader::TooLongError()) : driver.Execute(line->text);
        // A command cut short by a signal gets no answer: its frames did not all run.
        if (CaughtQuitSignal() && !driver.quit()) break;
        out << answer.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << "\n" << std::flush;
        if (driver.quit()) return 0;
        if (!out) break;  // nobody reads the answers any more
    }
    // The input ended without `quit`, the output closed, or a quit signal came: leave as a
    // closed game does.
    world.Quit();
    return 0;
}

}  // namespace app
