#include "engine/services/Clock.h"

#include <algorithm>
#include <cstdio>

namespace engine {
namespace {

constexpr std::int64_t kSecondsPerDay = 86400;

constexpr std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}

// Days since 1970-01-01 of a proleptic Gregorian date (month 1..12, any day: extra days carry).
constexpr std::int64_t DaysFromCivil(std::int64_t y, int m, int d) {
    y -= m <= 2 ? 1 : 0;
    const std::int64_t era = FloorDiv(y, 400);
    const auto yoe = static_cast<std::int64_t>(y - era * 400);                 // [0, 399]
    const std::int64_t doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;  // from March 1
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;            // [0, 146096]
    return era * 146097 + doe - 719468;
}

struct Date {
    std::int64_t year;
    int month, day;
};

constexpr Date CivilFromDays(std::int64_t z) {
    z += 719468;
    const std::int64_t era = FloorDiv(z, 146097);
    const std::int64_t doe = z - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    const auto day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const auto month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    return {yoe + era * 400 + (month <= 2 ? 1 : 0), month, day};
}

static_assert(DaysFromCivil(1970, 1, 1) == 0);
static_assert(DaysFromCivil(2000, 3, 1) == 11017);
static_assert(CivilFromDays(-1).year == 1969 && CivilFromDays(-1).day == 31);

bool IsLeapYear(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int DaysInMonth(int y, int m) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeapYear(y) ? 29 : kDays[m - 1];
}

void AppendNumber(std::string& out, long long value, int width) {
    char buffer[32];
    const int n = std::snprintf(buffer, sizeof buffer, "%0*lld", width, value);
    out.append(buffer, static_cast<std::size_t>(n));
}

// Reads exactly `width` ASCII digits.
bool ReadDigits(std::string_view text, std::size_t at, std::size_t width, int& value) {
    value = 0;
    for (std::size_t i = at; i < at + width; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        value = value * 10 + (text[i] - '0');
    }
    return true;
}

}  // namespace

CivilTime ToCivil(LocalTime t) {
    const std::int64_t days = FloorDiv(t.seconds, kSecondsPerDay);
    const std::int64_t secondOfDay = t.seconds - days * kSecondsPerDay;
    const Date date = CivilFromDays(days);
    CivilTime c;
    c.year = static_cast<int>(date.year);
    c.month = date.month;
    c.day = date.day;
    c.hour = static_cast<int>(secondOfDay / 3600);
    c.minute = static_cast<int>(secondOfDay / 60 % 60);
    c.second = static_cast<int>(secondOfDay % 60);
    return c;
}

LocalTime FromCivil(const CivilTime& c) {
    // Months outside 1..12 carry into the year, like the other fields carry into the day.
    const std::int64_t monthIndex = static_cast<std::int64_t>(c.month) - 1;
    const std::int64_t year = c.year + FloorDiv(monthIndex, 12);
    const auto month = static_cast<int>(monthIndex - FloorDiv(monthIndex, 12) * 12) + 1;
    const std::int64_t days = DaysFromCivil(year, month, 1) + (c.day - 1);
    return {days * kSecondsPerDay + static_cast<std::int64_t>(c.hour) * 3600 +
            static_cast<std::int64_t>(c.minute) * 60 + c.second};
}

std::string FormatTime(LocalTime t, std::string_view pattern) {
    const CivilTime c = ToCivil(std::clamp(t, kEarliestWritten, kLatestWritten));
    std::string out;
    out.reserve(pattern.size() + 8);
    std::size_t i = 0;
    while (i < pattern.size()) {
        const std::string_view rest = pattern.substr(i);
        if (rest.starts_with("yyyy")) {
            AppendNumber(out, c.year, 4);
            i += 4;
        } else if (rest.starts_with("MM")) {
            AppendNumber(out, c.month, 2);
            i += 2;
        } else if (rest.starts_with("dd")) {
            AppendNumber(out, c.day, 2);
            i += 2;
        } else if (rest.starts_with("HH")) {
            AppendNumber(out, c.hour, 2);
            i += 2;
        } else if (rest.starts_with("mm")) {
            AppendNumber(out, c.minute, 2);
            i += 2;
        } else if (rest.starts_with("ss")) {
            AppendNumber(out, c.second, 2);
            i += 2;
        } else {
            out.push_back(pattern[i]);
            ++i;
        }
    }
    return out;
}

std::string TimeText(LocalTime t) {
    return FormatTime(t, "yyyy-MM-dd HH:mm:ss");
}

std::optional<LocalTime> ParseTime(std::string_view text) {
    // "yyyy-MM-dd HH:mm:ss", nothing before or after, every field in range.
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != ' ' || text[13] != ':' ||
        text[16] != ':') {
        return std::nullopt;
    }
    CivilTime c;
    if (!ReadDigits(text, 0, 4, c.year) || !ReadDigits(text, 5, 2, c.month) || !ReadDigits(text, 8, 2, c.day) ||
        !ReadDigits(text, 11, 2, c.hour) || !ReadDigits(text, 14, 2, c.minute) || !ReadDigits(text, 17, 2, c.second)) {
        return std::nullopt;
    }
    if (c.month < 1 || c.month > 12 || c.day < 1 || c.day > DaysInMonth(c.year, c.month) || c.hour > 23 ||
        c.minute > 59 || c.second > 59) {
        return std::nullopt;
    }
    return FromCivil(c);
}

}  // namespace engine
