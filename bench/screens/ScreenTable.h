#pragma once
// The rows of the frame-cost table: every screen and transition of a play-through, each played
// by driver commands in the game's window (see bench/README.md). A row starts the game afresh
// (a new save, so the consent dialog comes first), runs its setup untimed to reach the screen,
// then times every frame of its timed part. A new screen adds one row, in play-through order.
#include <string_view>
#include <vector>

namespace bench {

// Pieces of driver scripts, each a few command lines.
namespace steps {
inline constexpr std::string_view kConsentShown = "wait 1\n";  // the dialog has scaled in
inline constexpr std::string_view kAgree = "click OnAgree\nwait 2\n";
inline constexpr std::string_view kPlay = "click OnPlayButtonClicked\nwait 2\n";
// One measurement: the tape onto its spot, its stroke, the label's pop, the next spot's hint.
inline constexpr std::string_view kMeasure = "drag MeasurementTape MeterTape\nwait 4.6\n";
// The last one up to the end of its stroke, before the dress choice comes in.
inline constexpr std::string_view kLastMeasure = "drag MeasurementTape MeterTape\nwait 3\n";
inline constexpr std::string_view kIdle = "wait 10\n";
}  // namespace steps

struct ScreenRow {
    std::string_view name;
    std::vector<std::string_view> setup;  // to reach the screen, untimed
    std::vector<std::string_view> timed;  // every frame of these is timed
};

inline const std::vector<ScreenRow>& ScreenRows() {
    using namespace steps;
    static const std::vector<ScreenRow> rows = {
        {"consent", {kConsentShown}, {kIdle}},
        {"main menu", {kConsentShown, kAgree}, {kIdle}},
        {"play transition", {kConsentShown, kAgree}, {kPlay}},
        {"measuring (tape moving)", {kConsentShown, kAgree, kPlay}, {kMeasure, kMeasure, kMeasure, kMeasure, kLastMeasure}},
    };
    return rows;
}

}  // namespace bench
