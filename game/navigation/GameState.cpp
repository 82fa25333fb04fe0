/*
 * Turns navigation states into text and back through one table, so both directions agree on each
 * name. GameStateName searches it by value, and ParseGameState searches it by name first and by
 * number second. The number a state is printed with when it has no row is not accepted on the way
 * back: 13 prints as "13", but "13" parses to none.
 */
#include "game/navigation/GameState.h"

#include <array>
#include <charconv>
#include <utility>

namespace game {
namespace {

// The size has to match the number of rows: a larger one would add rows holding state 0 with an
// empty name.
constexpr std::array<std::pair<GameState, std::string_view>, 18> kNames = {{
    {GameState::MainMenu, "MainMenu"},
    {GameState::SelectionScene, "SelectionScene"},
    {GameState::GamePlayPanel, "GamePlayPanel"},
    {GameState::StitchingPanel, "StitchingPanel"},
    {GameState::ClothStitchingPanel, "ClothStitchingPanel"},
    {GameState::DressupPanel, "DressupPanel"},
    {GameState::FinalPanel, "FinalPanel"},
    {GameState::PrivacyPolicy, "PrivacyPolicy"},
    {GameState::ExitPopUp, "ExitPopUp"},
    {GameState::TryLaterVideoPopup, "TryLaterVideoPopup"},
    {GameState::WatchVideoPopUp, "WatchVideoPopUp"},
    {GameState::RateUsPopUp, "RateUsPopUp"},
    {GameState::DailyBonusWheel, "DailyBonusWheel"},
    {GameState::Congratulations, "Congratulations"},
    {GameState::DailyBonusPopup, "DailyBonusPopup"},
    {GameState::DressSelection, "DressSelection"},
    {GameState::GDPRConsentPopup, "GDPRConsentPopup"},
    {GameState::GDPRConsentWithdrawalPopup, "GDPRConsentWithdrawalPopup"},
}};

}  // namespace

std::string GameStateName(GameState state) {
    for (const auto& [value, name] : kNames)
        if (value == state) return std::string(name);
    return std::to_string(static_cast<int>(state));
}

std::optional<GameState> ParseGameState(std::string_view text) {
    for (const auto& [value, name] : kNames)
        if (name == text) return value;
    int number = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The whole text must be one decimal int. "3x" stops before the end, " 3" and "+3" do not
    // start a number for from_chars, and a value too large for int sets ec.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    // The number must belong to a row before it becomes a state, so "12" gives DailyBonusWheel
    // while "-1" gives none.
    for (const auto& [value, name] : kNames)
        if (static_cast<int>(value) == number) return value;
    return std::nullopt;
}

}  // namespace game
