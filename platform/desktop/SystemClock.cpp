/*
 * Converts the system time to local calendar fields and packs them into the engine's LocalTime.
 */
#include "platform/desktop/SystemClock.h"

#include <algorithm>
#include <ctime>

namespace platform {

engine::LocalTime SystemClock::Now() const {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (localtime_r(&now, &local) == nullptr) return {static_cast<std::int64_t>(now)};
    engine::CivilTime c;
    // tm_year counts from 1900 and tm_mon from 0, so 124 and 2 mean March 2024.
    c.year = local.tm_year + 1900;
    c.month = local.tm_mon + 1;
    c.day = local.tm_mday;
    c.hour = local.tm_hour;
    c.minute = local.tm_min;
    c.second = std::min(local.tm_sec, 59);  // a leap second would not parse back
    return engine::FromCivil(c);
}

}  // namespace platform
