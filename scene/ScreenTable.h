#pragma once
// Every screen and pop-up of the game, one row each: the one place a screen is declared. A row
// gives the navigation state, whether it is a pop-up, the builder of a fresh copy, what a careful
// child taps to close it (for the autoplay and the monkey), the tour's pictures of it and, for a
// screen the main menu opens, the menu's button. The navigation controller registers the rows in
// table order; the table, not the builder, sets the state and the pop-up flag of each copy.
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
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

// A captioned button of the main menu that opens the row's screen (MainMenuPanel::OnOpenClicked
// with the state's name); the menu builds one for every row that has it, named "<state>Button".
struct MenuButton {
    std::string_view icon;  // art path under assets/, no extension
    const char* caption;    // marked with TrLater, shown through Tr
    engine::Vec2 place;     // its centre, in frame pixels from the top-left corner
};

struct Screen {
    game::GameState state;
    bool isPopup = false;
    ScreenBuilder build = nullptr;
    // The driver command a careful child closes this dialog with when it comes unasked (no
    // rating, no video, no link); empty for a screen, or a dialog that closes by itself.
    std::string_view carefulAnswer = {};
    std::vector<TourPicture> tour = {};  // each with this state on top
    std::optional<MenuButton> menuButton = {};

    // Builds a fresh copy and gives its panel this row's state and pop-up flag.
    game::PanelFactory Factory() const;
};

// In registration order; the consent pop-up, the initial state, first.
const std::vector<Screen>& Screens();
// The row of a state; null for a state without a screen (ExitPopUp).
const Screen* FindScreen(game::GameState state);

}  // namespace scene
