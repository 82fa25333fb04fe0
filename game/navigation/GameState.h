#pragma once
// The navigation states, each served by one registered panel. The numbers are the game's own;
// 12 is the gift wheel's (opened from the daily-gift overview) and 13 is unused. Values are
// never stored, they only have to stay distinct. A state is one line of VELMIRA_GAME_STATES: the
// enumeration and the names (GameStateName, ParseGameState) are both made from it.
#include <optional>
#include <string>
#include <string_view>

// STATE(name, number); GrownUpsGatePopup asks a grown-up before anything outside the game opens,
// PhotoAlbum shows the photos she took, FabricChooser the fabric for the dress she chose.
#define VELMIRA_GAME_STATES(STATE)        \
    STATE(MainMenu, 0)                    \
    STATE(SelectionScene, 1)              \
    STATE(GamePlayPanel, 2)               \
    STATE(StitchingPanel, 3)              \
    STATE(ClothStitchingPanel, 4)         \
    STATE(DressupPanel, 5)                \
    STATE(FinalPanel, 6)                  \
    STATE(PrivacyPolicy, 7)               \
    STATE(ExitPopUp, 8)                   \
    STATE(TryLaterVideoPopup, 9)          \
    STATE(WatchVideoPopUp, 10)            \
    STATE(RateUsPopUp, 11)                \
    STATE(DailyBonusWheel, 12)            \
    STATE(Congratulations, 14)            \
    STATE(DailyBonusPopup, 15)            \
    STATE(DressSelection, 16)             \
    STATE(GDPRConsentPopup, 17)           \
    STATE(GDPRConsentWithdrawalPopup, 18) \
    STATE(GrownUpsGatePopup, 19)          \
    STATE(PhotoAlbum, 20)                 \
    STATE(FabricChooser, 21)

namespace game {

enum class GameState {
#define VELMIRA_GAME_STATE_ENUMERATOR(name, number) name = number,
    VELMIRA_GAME_STATES(VELMIRA_GAME_STATE_ENUMERATOR)
#undef VELMIRA_GAME_STATE_ENUMERATOR
};

// The enumerator's name ("MainMenu"); the number as text for a value outside the enumeration.
std::string GameStateName(GameState state);
// An enumerator's name or its number; none for anything else.
std::optional<GameState> ParseGameState(std::string_view text);

}  // namespace game
