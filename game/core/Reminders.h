#pragma once
// When the game's reminders are shown: a reminder for a child's game never comes at night, so one
// due from 20:00 up to 09:00 local time waits until the next 10:00.
#include "engine/services/Clock.h"

namespace game {

inline constexpr int kNightFromHour = 20;  // 20:00:00 is night
inline constexpr int kNightUntilHour = 9;  // 09:00:00 is day again
inline constexpr int kMorningHour = 10;    // where a reminder due at night goes

// `due`, or the next 10:00 when `due` falls at night.
engine::LocalTime DaytimeReminder(engine::LocalTime due);

}  // namespace game
