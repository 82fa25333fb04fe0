#pragma once
// The rows of the frame-cost table: every screen and transition of a play-through, each played in
// the game's window (see bench/README.md). A row starts the game afresh (a new save, so the
// consent dialog comes first), reaches its screen untimed, settled, and checks it is on top,
// then times every frame of its moment. A row is one line, {name, reach, moment}, in
// play-through order.
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/core/SamplePhotos.h"
#include "app/play/Child.h"
#include "app/play/Reach.h"
#include "app/play/Screens.h"

namespace bench {

// A moment written as driver command lines, each played as a careful child plays a command.
template <const std::string_view& kLines>
void Script(play::Child& child) {
    std::istringstream lines{std::string(kLines)};
    for (std::string line; std::getline(lines, line);)
        if (!line.empty()) child.Do(line);
}

namespace steps {
inline constexpr std::string_view kIdle = "wait 10\n";
inline constexpr std::string_view kPlay = "click OnPlayButtonClicked\nwait 2\n";
// The dress grid: a dress tapped, shown large, another tapped.
inline constexpr std::string_view kPickDresses =
    "click OnButtonClicked 0\nwait 1\nclick OnButtonClicked 3\nwait 1\nclick OnButtonClicked 1\nwait 1\n"
    "click OnButtonClicked 4\nwait 1\nclick OnButtonClicked 2\nwait 1\n";
// The fabric chooser: colours and prints tapped in turn, each shown on the dress at once.
inline constexpr std::string_view kPickFabrics =
    "click OnColourClicked 3\nwait 0.6\nclick OnPrintClicked 1\nwait 0.6\nclick OnColourClicked 6\nwait 0.6\n"
    "click OnPrintClicked 4\nwait 0.6\nclick OnColourClicked 1\nwait 0.6\nclick OnPrintClicked 5\nwait 0.6\n"
    "click OnColourClicked 0\nwait 0.6\nclick OnPrintClicked 0\nwait 1\n";
// A locked dress offered, then its reward show played to the end.
inline constexpr std::string_view kOfferLockedDress = "click OnButtonClicked 6\nwait 1\n";
inline constexpr std::string_view kWatchTheShow = "click OnWatchVideoButtonClicked\nwait 9\n";
// The cloth creeping under the needle and turning at each arrow tap, left and right in turn.
inline constexpr std::string_view kSteer =
    "click OnLeftArrowClicked\nwait 0.4\nclick OnRightArrowClicked\nwait 0.4\n"
    "click OnRightArrowClicked\nwait 0.4\nclick OnLeftArrowClicked\nwait 0.4\n"
    "click OnLeftArrowClicked\nwait 0.4\nclick OnRightArrowClicked\nwait 0.4\n"
    "click OnRightArrowClicked\nwait 0.4\nclick OnLeftArrowClicked\nwait 0.4\n"
    "click OnLeftArrowClicked\nwait 0.4\nclick OnRightArrowClicked\nwait 0.4\n"
    "click OnRightArrowClicked\nwait 0.4\nclick OnLeftArrowClicked\nwait 0.4\n";
// A day after the first launch the first gift is granted, and its pop-up has faded by 8 s; the
// wheel of the daily gifts spins once for it and comes to rest.
inline constexpr std::string_view kOpenTheGifts = "wait 8\nclick OnDailybonusClicked\nwait 1\n";
// The dress-up screen: a grid paged, items put on from every category.
inline constexpr std::string_view kDressUp =
    "click OnShoesButtonClicked\nwait 0.5\nclick OnShoesSelectionClicked 2\nwait 0.8\n"
    "click NextPage\nwait 1\nclick PreviousPage\nwait 1\n"
    "click OnNecklessButtonClicked\nwait 0.5\nclick OnNecklessSelectionClicked 1\nwait 0.8\n"
    "click OnCrownsButtonClicked\nwait 0.5\nclick OnCrownSelectionClicked 2\nwait 0.8\n"
    "click OnDressButtonClicked\nwait 0.5\nclick OnDressSelectionClicked 1\nwait 0.8\n";
}  // namespace steps

struct ScreenRow {
    std::string_view name;
    play::Reach reach;   // untimed, from a fresh launch; the row fails when its screen is not on top
    play::Steps moment;  // every frame of it is timed
};

inline const std::vector<ScreenRow>& ScreenRows() {
    using namespace steps;
    using game::GameState;
    using play::DrawTheChalkLines, play::Iron, play::SetThePins, play::Spray;
    static const std::vector<ScreenRow> rows = {
        {"consent", {GameState::GDPRConsentPopup}, Script<kIdle>},
        {"main menu", {GameState::MainMenu}, Script<kIdle>},
        {"gift wheel (spinning)", {GameState::MainMenu, {Script<kOpenTheGifts>}, 21}, play::SpinTheGiftWheel},
        {"photo album (200 photos)", {GameState::MainMenu, {app::FillTheAlbum}}, play::LookThroughTheAlbum},
        {"play transition", {GameState::MainMenu}, Script<kPlay>},
        {"measuring (tape moving)", {GameState::SelectionScene}, play::Measure},
        {"dress grid", {GameState::DressSelection}, Script<kPickDresses>},
        {"fabric chooser (swatches tapped)", {GameState::FabricChooser}, Script<kPickFabrics>},
        {"reward show", {GameState::DressSelection, {Script<kOfferLockedDress>}}, Script<kWatchTheShow>},
        {"spraying (drops)", {GameState::GamePlayPanel}, Spray},
        {"ironing (steam)", {GameState::GamePlayPanel, {Spray}}, Iron},
        {"chalk", {GameState::GamePlayPanel, {Spray, Iron}}, DrawTheChalkLines},
        {"pins", {GameState::GamePlayPanel, {Spray, Iron, DrawTheChalkLines}}, SetThePins},
        {"cutting (scissors turning)",
         {GameState::GamePlayPanel, {Spray, Iron, DrawTheChalkLines, SetThePins}},
         play::MakeTheCuts},
        {"sewing machine set-up", {GameState::StitchingPanel}, play::SetUpTheMachine},
        {"stitching (cloth turning)", {GameState::ClothStitchingPanel}, Script<kSteer>},
        {"dress-up", {GameState::DressupPanel}, Script<kDressUp>},
        {"final photo (balloons)", {GameState::FinalPanel, {play::AnswerTheRating}}, Script<kIdle>},
    };
    return rows;
}

}  // namespace bench
