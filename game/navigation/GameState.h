#pragma once
// The navigation states, each served by one registered panel. The numbers are the game's own;
// 12 is the gift wheel's (opened from the daily-gift overview) and 13 is unused. Values are
// never stored, they only have to stay distinct.
#include <optional>
#include <string>
#include <string_view>

namespace game {

enum class GameState {
    MainMenu = 0,
    SelectionScene = 1,
    GamePlayPanel = 2,
    StitchingPanel = 3,
    ClothStitchingPanel = 4,
    DressupPanel = 5,
    FinalPanel = 6,
    PrivacyPolicy = 7,
    ExitPopUp = 8,
    TryLaterVideoPopup = 9,
    WatchVideoPopUp = 10,
    RateUsPopUp = 11,
    DailyBonusWheel = 12,
    Congratulations = 14,
    DailyBonusPopup = 15,
    DressSelection = 16,
    GDPRConsentPopup = 17,
    GDPRConsentWithdrawalPopup = 18,
};

// The enumerator's name ("MainMenu"); the number as text for a value outside the enumeration.
std::string GameStateName(GameState state);
// An enumerator's name or its number; none for anything else.
std::optional<GameState> ParseGameState(std::string_view text);

}  // namespace game
