#include "game/core/Reminders.h"

namespace game {

engine::LocalTime DaytimeReminder(engine::LocalTime due) {
    engine::CivilTime at = engine::ToCivil(due);
    if (at.hour >= kNightUntilHour && at.hour < kNightFromHour) return due;
    // An evening reminder waits for the morning after; one after midnight for this morning.
    if (at.hour >= kNightFromHour) ++at.day;
    at.hour = kMorningHour;
    at.minute = 0;
    at.second = 0;
    return engine::FromCivil(at);
}

}  // namespace game
