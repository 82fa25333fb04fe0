#include "app/core/PlayByItself.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <system_error>

#include "app/core/Headless.h"
#include "app/core/Runtime.h"
#include "app/core/Signals.h"
#include "app/core/Windowed.h"
#include "app/core/WindowedDriver.h"
#include "app/play/Autoplay.h"
#include "app/play/Monkey.h"
#include "app/play/MonkeyRules.h"
#include "app/play/SurpriseBoxWatch.h"
#include "engine/driver/Driver.h"
#include "platform/desktop/StderrLogger.h"
#include "platform/desktop/TempFolder.h"
#include "platform/null/MemoryLogger.h"
#include "scene/sewing/StitchPatterns.h"

namespace app {

namespace fs = std::filesystem;

namespace {

// Where a robot's play starts when not told: a moment with no daily gift due, the same on every
// run, so that a seed replays exactly.
constexpr const char* kRobotClock = "2026-06-01 10:00:00";

// The options a robot plays with, and the data folder made for it (removed with it).
class Sandbox {
public:
    explicit Sandbox(const Options& given) : options_(given) {
        options_.quiet = true;  // the robot reports; the game's chatter is not for the terminal
        if (!options_.clock) options_.clock = engine::ParseTime(kRobotClock);
        if (!options_.dataDir) {
            if (made_.emplace("velmira-robot-")) {
                options_.dataDir = made_->path();
                options_.throwAwaySaves = true;  // the folder goes with the run
            } else {
                // Never the player's own save.
                std::error_code ec;
                failed_ = "cannot make a data folder in " + fs::temp_directory_path(ec).string() +
                          "; give one with --data-dir";
            }
        }
    }

    const Options& options() const { return options_; }
    // False, with the reason on `err`, when the robot has nowhere to play.
    bool Ready(std::ostream& err) const {
        if (!failed_.empty()) err << "velmira: " << failed_ << "\n";
        return failed_.empty();
    }
    // Keeps a folder made for the run, to look into after a failure; its path, or none.
    std::string Keep() { return made_ && *made_ ? made_->Keep().string() : std::string(); }

private:
    Options options_;
    std::optional<platform::TempFolder> made_;
    std::string failed_;
};

std::string Fixed(double value, int decimals) {
    char text[48];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

std::string PatternName(int pattern) {
    const auto& patterns = scene::StitchPatterns();
    // Guards the index below: a pattern number outside the table, such as -1, reads as "none".
    if (pattern < 0 || pattern >= static_cast<int>(patterns.size())) return "none";
    return std::string(patterns[static_cast<std::size_t>(pattern)].name);
}

int Report(const Options& options, const play::AutoplayReport& report, double wallSeconds, std::ostream& out,
           std::ostream& err) {
    const std::string who = "velmira: autoplay, seed " + std::to_string(options.seed);
    if (report.stopped) {
        out << who << ": stopped at " << Fixed(report.gameSeconds, 1) << " s of game time\n";
        return 0;
    }
    if (report.stuck) {
        err << who << ": stuck on " << (report.stuck->screen.empty() ? "no screen" : report.stuck->screen) << " at "
            << report.stuck->step << " after " << Fixed(report.gameSeconds, 1)
            << " s of game time: " << report.stuck->reason << "\n";
        return 1;
    }
    out << who << ": the final photo after " << Fixed(report.gameSeconds, 1) << " s of game time in "
        << Fixed(wallSeconds, 3) << " s";
    if (options.headless && wallSeconds > 0)
        out << " (" << Fixed(report.gameSeconds / wallSeconds, 0) << "x real time)";
    out << "; dress " << report.dress << " (fabric colour " << report.fabric.colour << ", print " << report.fabric.print
        << "), shoes " << report.outfit.shoes << ", necklace " << report.outfit.necklace << ", crown "
        << report.outfit.crown << "; stitching pattern " << PatternName(report.pattern) << "\n";
    return 0;
}

double SecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// --shot FILE --after S with --autoplay: the picture of the play at S seconds of game time, and
// the play ends there.
class ShotAtTime {
public:
    ShotAtTime(const Options& options, engine::Driver& driver, engine::World& world)
        : options_(options), driver_(driver), world_(world) {}
    // After each frame; true once the picture was taken (or failed).
    void AfterFrame() {
        if (!options_.shotFile || done_ || world_.time().unscaledTime + 1e-9 < options_.after) return;
        done_ = true;
        at_ = world_.time().unscaledTime;
        const nlohmann::json stack = driver_.Stack()["stack"];
        if (!stack.empty()) screen_ = stack.back().get<std::string>();
        const nlohmann::json answer = driver_.Shot(*options_.shotFile);
        if (!answer.value("ok", false)) error_ = answer.value("error", std::string("no picture"));
    }
    bool done() const { return done_; }
    const std::string& error() const { return error_; }
    const std::string& screen() const { return screen_; }
    double at() const { return at_; }

private:
    const Options& options_;
    engine::Driver& driver_;
    engine::World& world_;
    bool done_ = false;
    std::string error_, screen_;
    double at_ = 0;
};

int Finish(const Options& options, const play::AutoplayReport& report, const ShotAtTime& shot, double wall,
           std::ostream& out, std::ostream& err) {
    if (!shot.error().empty()) {
        err << "velmira: " << shot.error() << "\n";
        return 1;
    }
    if (shot.done()) {
        out << "velmira: autoplay, seed " << options.seed << ": " << options.shotFile->string() << " at "
            << Fixed(shot.at(), 1) << " s of game time, on " << shot.screen() << "\n";
        return 0;
    }
    return Report(options, report, wall, out, err);
}

// The game without a window for a robot: frames stop at a quit signal, and `afterFrame` runs
// after each one.
class HeadlessGame {
public:
    // `shot` serves the driver's pictures (none: the driver has no pictures to take).
    explicit HeadlessGame(const Options& options, ShotWriter shot = {}, Runtime::Backends backends = {})
        : runtime_(options, std::move(backends)), driver_(runtime_.world(), Hooks(std::move(shot))) {}
    Runtime& runtime() { return runtime_; }
    engine::World& world() { return runtime_.world(); }
    engine::Driver& driver() { return driver_; }
    std::function<void()> afterFrame;

private:
    engine::Driver::Hooks Hooks(ShotWriter shot) {
        engine::Driver::Hooks hooks;
        hooks.step = [this](double seconds) {
            if (CaughtQuitSignal()) return;
            runtime_.Step(seconds);
            if (afterFrame) afterFrame();
        };
        if (shot) hooks.shot = [this, shot](const fs::path& file) { return shot(runtime_.world(), file); };
        return hooks;
    }

    // Must stay above driver_: members are built in the order they are declared, and driver_ is
    // given this runtime's world.
    Runtime runtime_;
    engine::Driver driver_;
};

bool QuitSignalled() {
    return CaughtQuitSignal() != 0;
}

}  // namespace

int RunAutoplay(const Options& given, std::ostream& out, std::ostream& err) {
    Sandbox sandbox(given);
    if (!sandbox.Ready(err)) return 1;
    const Options& options = sandbox.options();
    if (!options.headless) {
        platform::StderrLogger log(options.quiet);
        auto session = WindowedSession::Open(options, WindowOptions(options), log);
        if (!session) {
            err << "velmira: no window could be opened; `velmira --headless --autoplay` plays "
                   "without one\n";
            return 1;
        }
        ShotAtTime shot(options, session->driver(), session->world());
        session->afterFrame = [&] { shot.AfterFrame(); };
        session->driver().Frames(1);
        const auto start = std::chrono::steady_clock::now();
        play::Autoplay autoplay(session->driver(), session->world(), options.seed);
        const play::AutoplayReport report =
            autoplay.Run([&] { return QuitSignalled() || session->closed() || shot.done(); });
        return Finish(options, report, shot, SecondsSince(start), out, err);
    }

    HeadlessGame game(options, options.shotFile ? OffscreenShotWriter() : ShotWriter());
    ShotAtTime shot(options, game.driver(), game.world());
    game.afterFrame = [&] { shot.AfterFrame(); };
    const auto start = std::chrono::steady_clock::now();
    game.driver().Frames(1);
    play::Autoplay autoplay(game.driver(), game.world(), options.seed);
    const play::AutoplayReport report = autoplay.Run([&] { return QuitSignalled() || shot.done(); });
    const double wall = SecondsSince(start);
    game.world().Quit();
    return Finish(options, report, shot, wall, out, err);
}

int RunMonkey(const Options& given, std::ostream& out, std::ostream& err) {
    Sandbox sandbox(given);
    if (!sandbox.Ready(err)) return 1;
    const Options& options = sandbox.options();
    // The rules hear of everything that leaves the game, and watch the gate after every frame.
    play::MonkeyRules* watching = nullptr;
    Runtime::Backends backends;
    backends.leaving = [&watching](const std::string& what) {
        if (watching) watching->Leaving(what);
    };
    HeadlessGame game(options, {}, std::move(backends));
    engine::World& world = game.world();
    game.driver().Frames(1);
    play::MonkeyRules rules(
        world, [&] { return game.runtime().memoryLog().TakeNew(); }, game.runtime().dataDir() / "prefs.json");
    watching = &rules;
    play::SurpriseBoxWatch box(world);
    game.afterFrame = [&rules, &box] {
        rules.AfterFrame();
        box.AfterFrame();
    };
    play::Monkey monkey(game.driver(), world, rules, options.seed);
    const play::MonkeyReport report = monkey.Run(*options.monkeyMinutes, QuitSignalled);
    const double wholeMinutes = std::floor(*options.monkeyMinutes);
    const std::string minutes = Fixed(*options.monkeyMinutes, *options.monkeyMinutes == wholeMinutes ? 0 : 2);
    if (report.broken) {
        err << "velmira: monkey, seed " << options.seed << ", action " << report.actions << " at "
            << Fixed(report.gameSeconds, 2) << " s of game time: rule '" << report.broken->rule
            << "' broken: " << report.broken->detail << "\n  last actions:\n";
        for (const std::string& action : report.lastActions) err << "    " << action << "\n";
        err << "  replay: velmira --headless --monkey " << minutes << " --seed " << options.seed;
        if (given.noRewardShow) err << " --no-reward-show";
        if (given.clock) err << " --clock \"" << engine::FormatTime(*given.clock, "yyyy-MM-dd HH:mm:ss") << "\"";
        if (given.dataDir) err << " --data-dir DIR (DIR as " << given.dataDir->string() << " was at the start)";
        err << "\n";
        if (const std::string kept = sandbox.Keep(); !kept.empty()) err << "  its data folder: " << kept << "\n";
        world.Quit();
        return 1;
    }
    world.Quit();
    char digest[24];
    std::snprintf(digest, sizeof digest, "%016llx", static_cast<unsigned long long>(report.digest));
    out << "velmira: monkey, seed " << options.seed << ": " << report.actions << " actions in "
        << Fixed(report.gameSeconds / 60, 1) << " game minutes" << (report.stopped ? " (stopped)" : "")
        << ", every rule held; digest " << digest << "; " << rules.letThrough()
        << " let out behind the gate's right answer\n  screens on top after its actions:";
    for (const auto& [state, actions] : report.onTop) out << " " << state << " " << actions;
    out << "\n  surprise box: " << box.Summary() << "\n";
    return 0;
}

}  // namespace app
