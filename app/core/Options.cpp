#include "app/core/Options.h"

#include <charconv>
#include <cmath>

namespace app {

namespace {

template <class T>
bool ParseNumber(const std::string& text, T& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

std::string UsageText() {
    return "Usage: velmira [flags]\n"
           "  --fullscreen             start in fullscreen (F11 toggles)\n"
           "  --fps                    show a frame-time overlay\n"
           "  --size WxH               window size (default 1280x720)\n"
           "  --data-dir DIR           where saves live (default $XDG_DATA_HOME/velmira)\n"
           "  --shot FILE --after S    run S seconds of the game, write a PNG screenshot, exit\n"
           "  --tour DIR               a screenshot of every screen and index.html, a contact sheet\n"
           "  --headless               no window and no sound; frames at a simulated 60 Hz\n"
           "  --drive                  read automation commands from standard input (in the window,\n"
           "                           or without one with --headless)\n"
           "  --seed N                 seed of the game's random numbers\n"
           "  --clock \"YYYY-MM-DD HH:MM:SS\"  local time at start (advances with the game)\n"
           "  --notifications          list the scheduled reminders and exit\n"
           "  --quiet                  log only warnings and errors\n"
           "  --no-reward-show         no reward show: every rewarded video is \"try later\"\n"
           "  --autoplay               play one dress from the main menu to the photo by itself\n"
           "  --monkey MINUTES         with --headless: random play for MINUTES of game time,\n"
           "                           checking the game after every action (replay with --seed)\n"
           "  --version, --help\n";
}

std::variant<Options, std::string> ParseOptions(const std::vector<std::string>& args) {
    Options o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // A flag where a value belongs is a forgotten value, not a value: "--shot --headless" must
        // not write a picture named "--headless".
        std::optional<std::string> flagAsValue;
        auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= args.size()) return std::nullopt;
            if (args[i + 1].starts_with("--")) {
                flagAsValue = args[i + 1];
                return std::nullopt;
            }
            return args[++i];
        };
        const std::optional<std::string> error = [&]() -> std::optional<std::string> {
            if (a == "--headless")
                o.headless = true;
            else if (a == "--drive")
                o.drive = true;
            else if (a == "--fullscreen")
                o.fullscreen = true;
            else if (a == "--fps")
                o.showFps = true;
            else if (a == "--notifications")
                o.listNotifications = true;
            else if (a == "--quiet")
                o.quiet = true;
            else if (a == "--no-reward-show")
                o.noRewardShow = true;
            else if (a == "--autoplay")
                o.autoplay = true;
            else if (a == "--help" || a == "-h")
                o.help = true;
            else if (a == "--version")
                o.version = true;
            else if (a == "--data-dir") {
                auto v = value();
                if (!v || v->empty()) return "--data-dir needs a folder";
                o.dataDir = *v;
            } else if (a == "--shot") {
                auto v = value();
                if (!v || v->empty()) return "--shot needs a file name";
                o.shotFile = *v;
            } else if (a == "--tour") {
                auto v = value();
                if (!v || v->empty()) return "--tour needs a folder";
                o.tourDir = *v;
            } else if (a == "--after") {
                auto v = value();
                if (!v || !ParseNumber(*v, o.after) || !std::isfinite(o.after) || o.after < 0 || o.after > 3600)
                    return "--after needs seconds from 0 to 3600, got '" + v.value_or("") + "'";
            } else if (a == "--monkey") {
                auto v = value();
                double minutes = 0;
                if (!v || !ParseNumber(*v, minutes) || !std::isfinite(minutes) || minutes <= 0 || minutes > 1440)
                    return "--monkey needs game minutes above 0 and up to 1440, got '" + v.value_or("") + "'";
                o.monkeyMinutes = minutes;
            } else if (a == "--seed") {
                auto v = value();
                if (!v || !ParseNumber(*v, o.seed)) return "--seed needs a whole number, got '" + v.value_or("") + "'";
            } else if (a == "--clock") {
                auto v = value();
                auto t = v ? engine::ParseTime(*v) : std::nullopt;
                if (!t) return "--clock needs \"YYYY-MM-DD HH:MM:SS\", got '" + v.value_or("") + "'";
                o.clock = *t;
            } else if (a == "--size") {
                auto v = value();
                auto x = v ? v->find('x') : std::string::npos;
                if (!v || x == std::string::npos || !ParseNumber(v->substr(0, x), o.width) ||
                    !ParseNumber(v->substr(x + 1), o.height) || o.width < 320 || o.height < 240 || o.width > 8192 ||
                    o.height > 8192)
                    return "--size needs WIDTHxHEIGHT between 320x240 and 8192x8192, got '" + v.value_or("") + "'";
            } else {
                return "unknown flag '" + a + "'";
            }
            return std::nullopt;
        }();
        if (flagAsValue) {
            const bool path = a == "--data-dir" || a == "--shot" || a == "--tour";
            return a + " needs a value, got the flag '" + *flagAsValue + "'" +
                   (path ? " (a name that starts with -- can be given as ./" + *flagAsValue + ")" : "");
        }
        if (error) return *error;
    }
    if (o.monkeyMinutes && !o.headless) return std::string("--monkey works with --headless");
    if (o.drive && (o.autoplay || o.monkeyMinutes))
        return std::string("--drive reads commands, --autoplay and --monkey play by themselves: give one");
    if (o.autoplay && o.monkeyMinutes) return std::string("--autoplay and --monkey are two ways to play: give one");
    // Each screen of the tour plays from fresh saves of its own, never the player's.
    if (o.tourDir && (o.drive || o.autoplay || o.monkeyMinutes || o.shotFile || o.dataDir || o.listNotifications))
        return std::string(
            "--tour runs on its own: no --drive, --autoplay, --monkey, --shot, --data-dir or --notifications");
    return o;
}

}  // namespace app
