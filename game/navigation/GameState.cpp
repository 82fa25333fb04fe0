#include "game/navigation/GameState.h"

#include <array>
#include <charconv>
#include <utility>

namespace game {
namespace {

constexpr auto kNames = std::to_array<std::pair<GameState, std::string_view>>({
#define VELMIRA_GAME_STATE_NAME(name, number) {GameState::name, #name},
    VELMIRA_GAME_STATES(VELMIRA_GAME_STATE_NAME)
#undef VELMIRA_GAME_STATE_NAME
});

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
