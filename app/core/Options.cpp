#include "app/core/Options.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

namespace app {

namespace {

namespace fs = std::filesystem;

// A flag with a value sets it from its text ("" when the value is missing); false when the text
// is not what the flag needs.
using ParseValue = bool (*)(Options&, const std::string&);

// True only when the whole text is one number that fits T. "12abc" fails because parsing ends
// before the text does, and a value too large for T fails through ec. from_chars takes no leading
// space or plus sign, and no minus sign for an unsigned T such as the seed.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

template <std::optional<fs::path> Options::*Field>
bool SetPath(Options& o, const std::string& text) {
    if (text.empty()) return false;
    o.*Field = text;
    return true;
}

template <int Options::*Width, int Options::*Height>
bool SetSize(Options& o, const std::string& v) {
    const auto x = v.find('x');
    return x != std::string::npos && ParseNumber(v.substr(0, x), o.*Width) && ParseNumber(v.substr(x + 1), o.*Height) &&
           o.*Width >= 320 && o.*Height >= 240 && o.*Width <= 8192 && o.*Height <= 8192;
}

// Every flag, in the order of the usage. The README's flag table lists the same rows (a test
// checks it), so a new flag is one row here and one there.
struct Flag {
    std::string_view name;        // "--size"
    std::string_view alias = {};  // another spelling, not shown ("-h")
    std::string_view value = {};  // the value's placeholder in the usage ("WxH"); empty for a switch
    std::string_view help = {};   // the usage's text; a '\n' goes on to the next line
    std::variant<bool Options::*, ParseValue> set;
    std::string_view need = {};   // what a value must be: "<name> needs <need>, got '<value>'"
    bool pathValue = false;       // names a file or folder, which may be given as ./--name
    std::string_view joins = {};  // shown at the end of the row above, after this text, instead of on its own
};

const Flag kFlags[] = {
    {.name = "--fullscreen", .help = "start in fullscreen (F11 toggles)", .set = &Options::fullscreen},
    {.name = "--fps", .help = "show a frame-time overlay", .set = &Options::showFps},
    {.name = "--size",
     .value = "WxH",
     .help = "window size (default 1280x720)",
     .set = &SetSize<&Options::width, &Options::height>,
     .need = "WIDTHxHEIGHT between 320x240 and 8192x8192"},
    {.name = "--data-dir",
     .value = "DIR",
     .help = "where saves live (default $XDG_DATA_HOME/velmira)",
     .set = &SetPath<&Options::dataDir>,
     .need = "a folder",
     .pathValue = true},
    {.name = "--shot",
     .value = "FILE",
     .help = "run S seconds of the game, write a PNG screenshot, exit",
     .set = &SetPath<&Options::shotFile>,
     .need = "a file name",
     .pathValue = true},
    {.name = "--after",
     .value = "S",
     .set =
         [](Options& o, const std::string& v) {
             return ParseNumber(v, o.after) && std::isfinite(o.after) && o.after >= 0 && o.after <= 3600;
         },
     .need = "seconds from 0 to 3600",
     .joins = " "},
    {.name = "--tour",
     .value = "DIR",
     .help = "a screenshot of every screen and index.html, a contact sheet",
     .set = &SetPath<&Options::tourDir>,
     .need = "a folder",
     .pathValue = true},
    {.name = "--tour-size",
     .value = "WxH",
     .help = "the size of the tour's pictures (default 1920x1080)",
     .set = &SetSize<&Options::tourWidth, &Options::tourHeight>,
     .need = "WIDTHxHEIGHT between 320x240 and 8192x8192"},
    {.name = "--headless", .help = "no window and no sound; frames at a simulated 60 Hz", .set = &Options::headless},
    {.name = "--drive",
     .help = "read automation commands from standard input (in the window,\nor without one with --headless)",
     .set = &Options::drive},
    {.name = "--seed",
     .value = "N",
     .help = "seed of the game's random numbers",
     .set = [](Options& o, const std::string& v) { return ParseNumber(v, o.seed); },
     .need = "a whole number"},
    {.name = "--clock",
     .value = "\"YYYY-MM-DD HH:MM:SS\"",
     .help = "local time at start (advances with the game)",
     .set = [](Options& o, const std::string& v) { return (o.clock = engine::ParseTime(v)).has_value(); },
     .need = "\"YYYY-MM-DD HH:MM:SS\""},
    {.name = "--lang",
     .value = "CODE",
     .help = "play in this language: en, es, fr, de, pt_BR or it\n(default: the desktop's)",
     .set =
         [](Options& o, const std::string& v) {
             if (v.empty()) return false;
             o.lang = v;
             return true;
         },
     .need = "a language code"},
    {.name = "--notifications", .help = "list the scheduled reminders and exit", .set = &Options::listNotifications},
    {.name = "--quiet", .help = "log only warnings and errors", .set = &Options::quiet},
    {.name = "--no-reward-show",
     .help = "no reward show: every rewarded video is \"try later\"",
     .set = &Options::noRewardShow},
    {.name = "--autoplay",
     .help = "play one dress from the main menu to the photo by itself",
     .set = &Options::autoplay},
    {.name = "--monkey",
     .value = "MINUTES",
     .help = "with --headless: random play for MINUTES of game time,\nchecking the game after every action (replay "
             "with --seed)",
     .set =
         [](Options& o, const std::string& v) {
             double minutes = 0;
             if (!ParseNumber(v, minutes) || !std::isfinite(minutes) || minutes <= 0 || minutes > 1440) return false;
             o.monkeyMinutes = minutes;
             return true;
         },
     .need = "game minutes above 0 and up to 1440"},
    {.name = "--version", .set = &Options::version},
    {.name = "--help", .alias = "-h", .set = &Options::help, .joins = ", "},
};

const Flag* FindFlag(std::string_view arg) {
    for (const Flag& flag : kFlags)
        if (arg == flag.name || (!flag.alias.empty() && arg == flag.alias)) return &flag;
    return nullptr;
}

}  // namespace

std::string UsageText() {
    constexpr std::size_t kHelpColumn = 25;  // after the two-space indent
    struct Line {
        std::string shown;
        std::string_view help;
    };
    std::vector<Line> lines;
    for (const Flag& flag : kFlags) {
        std::string shown(flag.name);
        if (!flag.value.empty()) shown.append(" ").append(flag.value);
        if (!flag.joins.empty() && !lines.empty())
            lines.back().shown += std::string(flag.joins) + shown;
        else
            lines.push_back({shown, flag.help});
    }
    std::string usage = "Usage: velmira [flags]\n";
    for (const Line& line : lines) {
        usage += "  " + line.shown;
        if (!line.help.empty()) usage.append(std::max(kHelpColumn, line.shown.size() + 2) - line.shown.size(), ' ');
        for (const char c : line.help)
            usage += c == '\n' ? "\n" + std::string(kHelpColumn + 2, ' ') : std::string(1, c);
        usage += "\n";
    }
    return usage;
}

std::variant<Options, std::string> ParseOptions(const std::vector<std::string>& args) {
    Options o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const Flag* flag = FindFlag(a);
        if (!flag) return "unknown flag '" + a + "'";
        if (const auto* member = std::get_if<bool Options::*>(&flag->set)) {
            o.*(*member) = true;
            continue;
        }
        std::string value;
        if (i + 1 < args.size()) {
            // A flag where a value belongs is a forgotten value, not a value: "--shot --headless"
            // must not write a picture named "--headless".
            if (args[i + 1].starts_with("--")) {
                return a + " needs a value, got the flag '" + args[i + 1] + "'" +
                       (flag->pathValue ? " (a name that starts with -- can be given as ./" + args[i + 1] + ")" : "");
            }
            value = args[++i];
        }
        if (!std::get<ParseValue>(flag->set)(o, value)) {
            // A path is refused only when empty, so it is not repeated back.
            return a + " needs " + std::string(flag->need) + (flag->pathValue ? "" : ", got '" + value + "'");
        }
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
