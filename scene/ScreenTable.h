#pragma once
// Every screen and pop-up of the game, one row each: the one place a screen is declared. A row
// gives the navigation state, whether it is a pop-up, the builder of a fresh copy, what a careful
// child taps to close it (for the autoplay and the monkey) and the tour's pictures of it. The
// navigation controller registers the rows in table order; the table, not the builder, sets the
// state and the pop-up flag of each copy.
#include <string_view>
#include <vector>

#include "game/navigation/GameState.h"
#include "game/navigation/PanelTemplate.h"
#include "scene/Builder.h"

namespace scene {

// One picture of `velmira --tour`: the screen it starts from and the moment it catches there.
struct TourPicture {
    std::string_view file;     // the picture's name, without ".png"
    std::string_view caption;  // what it shows, for the contact sheet
    // Reached first, from a fresh launch: the consent dialog, the main menu once it is agreed
    // to, or a state pushed over the main menu (app/core/Tour.cpp says how long each shows).
    game::GameState from;
    std::vector<std::string_view> moment;  // driver commands from there to the picture
    std::string_view shown = {};           // a component that must be shown as well
    bool rewardShow = true;                // false: played as with --no-reward-show
    // More than 0: a returning player, whose first launch (consent given) was this long before;
    // the moment then counts from the launch, whatever comes up by itself.
    int hoursLater = 0;
};

struct Screen {
    game::GameState state;
    bool isPopup = false;
    ScreenBuilder build = nullptr;
    // The driver command a careful child closes this dialog with when it comes unasked (no
    // rating, no video, no link); empty for a screen, or a dialog that closes by itself.
    std::string_view carefulAnswer = {};
    std::vector<TourPicture> tour = {};  // each with this state on top

    // Builds a fresh copy and gives its panel this row's state and pop-up flag.
    game::PanelFactory Factory() const;
};

// In registration order; the consent pop-up, the initial state, first.
const std::vector<Screen>& Screens();
// The row of a state; null for a state without a screen (ExitPopUp).
const Screen* FindScreen(game::GameState state);

}  // namespace scene
