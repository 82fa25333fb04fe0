#pragma once
// Command-line flags of the velmira executable.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/services/Clock.h"

namespace app {

struct Options {
    bool headless = false;  // no window, no sound device; frames at a simulated 60 Hz
    bool drive = false;     // read driver commands from standard input
    bool fullscreen = false;
    bool showFps = false;
    bool listNotifications = false;
    bool help = false;
    bool version = false;
    bool quiet = false;                   // only warnings and errors on standard error
    bool noRewardShow = false;            // no reward show: every rewarded video is "not ready"
    bool autoplay = false;                // play one whole dress by itself, to the final photo
    std::optional<double> monkeyMinutes;  // --monkey: random play for that many game minutes
    std::optional<std::filesystem::path> dataDir;
    std::optional<std::filesystem::path> shotFile;
    std::optional<std::filesystem::path> tourDir;  // a screenshot of every screen, and a contact sheet
    double after = 0;                              // seconds of game to run before --shot
    std::uint64_t seed = 0x5eed;
    std::optional<engine::LocalTime> clock;  // local time at start; advances with unscaled time
    std::optional<std::string> lang;         // the language to play in, over the desktop's
    int width = 1280, height = 720;
    int tourWidth = 1920, tourHeight = 1080;  // the size of the tour's pictures
    // Set, never by a flag, where the data folder is a sandbox removed after the run: its saves
    // skip the wait for the disk. A player's saves always wait.
    bool throwAwaySaves = false;
    // Not a flag either: the photos go to the data folder, not the player's pictures (the tour's
    // games; the robots' always do).
    bool photosInDataDir = false;
};

// --autoplay and --monkey: the game plays by itself, in a sandbox of its own.
inline bool PlaysByItself(const Options& o) {
    return o.autoplay || o.monkeyMinutes.has_value();
}

// Options, or a message naming the bad flag or value.
std::variant<Options, std::string> ParseOptions(const std::vector<std::string>& args);
// The usage, made from the same table of flags the parser reads.
std::string UsageText();

}  // namespace app
