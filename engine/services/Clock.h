#pragma once
// Local wall-clock time. LocalTime counts seconds of the local calendar (no time zone arithmetic
// anywhere in the game), so differences are plain subtraction.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct CivilTime {
    int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;
};

struct LocalTime {
    std::int64_t seconds = 0;  // seconds since 1970-01-01 00:00:00 local calendar time
    friend auto operator<=>(const LocalTime&, const LocalTime&) = default;
};

// Proleptic Gregorian calendar, years -32767 to 32767 (std::chrono's). FromCivil carries
// out-of-range fields (month 13 is January of the next year, day 0 the last day of the previous
// month, hour 24 the next day).
CivilTime ToCivil(LocalTime t);
LocalTime FromCivil(const CivilTime& c);

// What a four-digit year can write: 0000-01-01 00:00:00 to 9999-12-31 23:59:59.
inline constexpr LocalTime kEarliestWritten{-62167219200};
inline constexpr LocalTime kLatestWritten{253402300799};

// Patterns use yyyy MM dd HH mm ss (as in "yyyy-MM-dd_HH-mm-ss"); other characters are copied.
// A time outside kEarliestWritten..kLatestWritten is written as the nearer end, so every text
// written reads back.
std::string FormatTime(LocalTime t, std::string_view pattern);
// The game's round-trip text: "yyyy-MM-dd HH:mm:ss". ParseTime accepts exactly that form.
std::string TimeText(LocalTime t);
std::optional<LocalTime> ParseTime(std::string_view text);

class Clock {
public:
    virtual ~Clock() = default;
    virtual LocalTime Now() const = 0;
};

}  // namespace engine
