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

// The gameplay panel, tool by tool. A tool takes the first edge it touches, and from their
// resting places on the right every tool crosses the right edge first.
inline constexpr std::string_view kToGamePlay = "push GamePlayPanel\nwait 2\n";
inline constexpr std::string_view kSpray = "drag SprayBottle ShowerBottleL hold 11\n";
inline constexpr std::string_view kIron = "drag Ironing ShowerBottleL hold 11\n";
inline constexpr std::string_view kChalk =
    "drag ChalkLines LineRight\nwait 3.5\ndrag ChalkLines LineBottom\nwait 3.5\n"
    "drag ChalkLines LineTop\nwait 3.5\ndrag ChalkLines LineLeft\nwait 4.5\n";
inline constexpr std::string_view kPins =
    "drag Pins#0 LineRight\ndrag Pins#1 LineRight\ndrag Pins#2 LineTop\ndrag Pins#3 LineLeft\n"
    "drag Pins#4 LineBottom\ndrag Pins#5 LineTop\ndrag Pins#6 LineBottom\ndrag Pins#7 LineLeft\nwait 1\n";
// Four cuts with the scissors turning along each edge, until just before the machine is pushed.
inline constexpr std::string_view kCut =
    "drag Scissor LineRight\nwait 4.5\ndrag Scissor LineTop\nwait 4.5\n"
    "drag Scissor LineBottom\nwait 4.5\ndrag Scissor LineLeft\nwait 4\n";

// The sewing machine built up in three drags, ending on the stitching screen.
inline constexpr std::string_view kToMachine = "push StitchingPanel\nwait 2\n";
inline constexpr std::string_view kSetUpMachine =
    "drag StitchMachine Machine\nwait 1.5\ndrag MachineCloth Machine\nwait 1.5\n"
    "drag MachineThread Machine\nwait 2\n";
// The cloth creeping under the needle and turning at each arrow tap, left and right in turn.
inline constexpr std::string_view kToStitching = "push ClothStitchingPanel\nwait 1\n";
inline constexpr std::string_view kSteer =
    "click OnLeftArrowClicked\nwait 0.4\nclick OnRightArrowClicked\nwait 0.4\n"
    "click OnRightArrowClicked\nwait 0.4\nclick OnLeftArrowClicked\nwait 0.4\n";

// The dress grid: a dress tapped, shown large, another tapped.
inline constexpr std::string_view kToDressGrid = "push DressSelection\nwait 2\n";
inline constexpr std::string_view kPickDresses =
    "click OnButtonClicked 0\nwait 1\nclick OnButtonClicked 3\nwait 1\nclick OnButtonClicked 1\nwait 1\n"
    "click OnButtonClicked 4\nwait 1\nclick OnButtonClicked 2\nwait 1\n";
// A locked dress offered, then its reward show played to the end.
inline constexpr std::string_view kOfferLockedDress = "click OnButtonClicked 6\nwait 1\n";
inline constexpr std::string_view kWatchTheShow = "click OnWatchVideoButtonClicked\nwait 9\n";

// The dress-up screen: a grid paged, items put on from every category.
inline constexpr std::string_view kToDressUp = "push DressupPanel\nwait 2\n";
inline constexpr std::string_view kDressUp =
    "click OnShoesButtonClicked\nwait 0.5\nclick OnShoesSelectionClicked 2\nwait 0.8\n"
    "click NextPage\nwait 1\nclick PreviousPage\nwait 1\n"
    "click OnNecklessButtonClicked\nwait 0.5\nclick OnNecklessSelectionClicked 1\nwait 0.8\n"
    "click OnCrownsButtonClicked\nwait 0.5\nclick OnCrownSelectionClicked 2\nwait 0.8\n"
    "click OnDressButtonClicked\nwait 0.5\nclick OnDressSelectionClicked 1\nwait 0.8\n";
// The final photo: the rate-us prompt answered, then the balloons rising at 7 and 12 s.
inline constexpr std::string_view kToFinal = "click OnNextButtonClicked\nwait 3\nclick btnNotNow\nwait 0.5\n";
inline constexpr std::string_view kBalloons = "wait 10\n";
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
        {"measuring (tape moving)",
         {kConsentShown, kAgree, kPlay},
         {kMeasure, kMeasure, kMeasure, kMeasure, kLastMeasure}},
        {"dress grid", {kConsentShown, kAgree, kToDressGrid}, {kPickDresses}},
        {"reward show", {kConsentShown, kAgree, kToDressGrid, kOfferLockedDress}, {kWatchTheShow}},
        {"spraying (drops)", {kConsentShown, kAgree, kToGamePlay}, {kSpray}},
        {"ironing (steam)", {kConsentShown, kAgree, kToGamePlay, kSpray}, {kIron}},
        {"chalk", {kConsentShown, kAgree, kToGamePlay, kSpray, kIron}, {kChalk}},
        {"pins", {kConsentShown, kAgree, kToGamePlay, kSpray, kIron, kChalk}, {kPins}},
        {"cutting (scissors turning)", {kConsentShown, kAgree, kToGamePlay, kSpray, kIron, kChalk, kPins}, {kCut}},
        {"sewing machine set-up", {kConsentShown, kAgree, kToMachine}, {kSetUpMachine}},
        {"stitching (cloth turning)", {kConsentShown, kAgree, kToStitching}, {kSteer, kSteer, kSteer}},
        {"dress-up", {kConsentShown, kAgree, kToDressUp}, {kDressUp}},
        {"final photo (balloons)", {kConsentShown, kAgree, kToDressUp, kToFinal}, {kBalloons}},
    };
    return rows;
}

}  // namespace bench
