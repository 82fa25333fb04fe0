#include "game/core/Player.h"

#include <optional>
#include <string>

#include "engine/services/Clock.h"
#include "engine/services/Log.h"
#include "engine/services/PrefsStore.h"
#include "engine/services/Services.h"

namespace game {
namespace {
constexpr std::int64_t kSecondsPerDay = 24 * 3600;
}  // namespace

void Player::Start() {
    engine::PrefsStore& prefs = *services().prefs;
    // On the first run the score field's current value becomes the saved starting balance, and the
    // marker makes later runs load the stored one instead.
    if (prefs.GetString(kIsPlayerScoreSetKey, "") != "True") {
        SavePlayerScore();
        prefs.SetString(kIsPlayerScoreSetKey, "True");
        prefs.Save();
    } else {
        score = prefs.GetInt(kPlayerScoreKey, 0);
    }
    // Runs before IsBonusReady so that an unreadable refill time has already been replaced when
    // the days are counted.
    initializeDailyVideoAdCount();
    IsBonusReady();
}

void Player::initializeDailyVideoAdCount() {
    const std::string nowText = engine::TimeText(services().clock->Now());
    const std::string stored = services().prefs->GetString(GAME_LAST_OPENED, nowText);
    const std::optional<engine::LocalTime> parsed = engine::ParseTime(stored);
    if (!parsed) {
        // A damaged reference time would block the bonus for good; start the day over instead.
        log().Warning("Player: unreadable " + std::string(GAME_LAST_OPENED) + " " + engine::Quoted(stored) +
                      ", refilling");
        saveCurrentTime();
        return;
    }
    if (engine::TimeText(*parsed) == nowText) saveCurrentTime();
}

void Player::saveCurrentTime() {
    engine::PrefsStore& prefs = *services().prefs;
    prefs.SetString(GAME_LAST_OPENED, engine::TimeText(services().clock->Now()));
    prefs.SetInt(Video_Bonus_Index, kDailyVideoBonus);
    prefs.Save();
}

void Player::IsBonusReady() {
    const engine::LocalTime now = services().clock->Now();
    const std::string nowText = engine::TimeText(now);
    const std::optional<engine::LocalTime> last =
        engine::ParseTime(services().prefs->GetString(GAME_LAST_OPENED, nowText));
    // Counts full 24-hour spans, not calendar dates: 86,399 seconds give 0 and 86,400 give 1. A
    // stored time ahead of the clock gives zero or less, so nothing is refilled.
    const std::int64_t days = last ? (now.seconds - last->seconds) / kSecondsPerDay : 0;
    log().Log(std::to_string(days));
    if (days >= 1) {
        services().prefs->SetString(GAME_LAST_OPENED, nowText);
        services().prefs->SetInt(Video_Bonus_Index, kDailyVideoBonus);
    }
}

int Player::GetPlayerScore() const {
    return services().prefs->GetInt(kPlayerScoreKey, 0);
}

void Player::SetPlayerScore(int value) {
    score = value;
    SavePlayerScore();
}

void Player::UpdatePlayerScore(int value) {
    score += value;
    SavePlayerScore();
}

bool Player::DeductPlayerCoins(int value) {
    log().Log(std::to_string(score));
    // Spending the exact balance is allowed: with 10 coins, 10 leaves 0 and 11 is refused.
    if (score - value < 0) return false;
    score -= value;
    SavePlayerScore();
    return true;
}

void Player::SavePlayerScore() {
    services().prefs->SetInt(kPlayerScoreKey, score);
    services().prefs->Save();
}

void Player::initArray(std::vector<const BaseItem*>* array, const std::vector<std::any>* list) {
    if (!array || !list) return;
    *array = std::vector<const BaseItem*>(list->size(), nullptr);
    for (std::size_t i = 0; i < list->size(); ++i) {
        const std::any& entry = (*list)[i];
        if (!entry.has_value()) continue;
        // any_cast needs the exact stored type, so const and non-const pointers are tried in turn.
        if (const auto* item = std::any_cast<const BaseItem*>(&entry)) {
            (*array)[i] = *item;
        } else if (const auto* mutableItem = std::any_cast<BaseItem*>(&entry)) {
            (*array)[i] = *mutableItem;
        } else {
            log().Error("Player.initArray: entry " + std::to_string(i) + " is not a BaseItem");
            // Entries copied so far stay in place, and the rest remain null at full length.
            return;
        }
    }
}

void Player::Describe(engine::Describer& d) {
    d.Field("score", score);
    d.Field("stars", stars);
    d.Field("maxStars", maxStars);
    DescribeMethods(d);
}

}  // namespace game
