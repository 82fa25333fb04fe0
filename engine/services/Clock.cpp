#include "engine/services/Clock.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace engine {
namespace {

namespace chr = std::chrono;

// The width is a minimum: year 12345 keeps five digits, and ParseTime would refuse that text for
// its length.
void AppendNumber(std::string& out, long long value, int width) {
    char buffer[32];
    const int n = std::snprintf(buffer, sizeof buffer, "%0*lld", width, value);
    out.append(buffer, static_cast<std::size_t>(n));
}

// Reads exactly `width` ASCII digits.
bool ReadDigits(std::string_view text, std::size_t at, std::size_t width, int& value) {
    // The caller must ensure that at + width lies inside the text.
    value = 0;
    for (std::size_t i = at; i < at + width; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        value = value * 10 + (text[i] - '0');
    }
    return true;
}

}  // namespace

CivilTime ToCivil(LocalTime t) {
    const chr::sys_seconds at{chr::seconds{t.seconds}};
    const chr::sys_days day = chr::floor<chr::days>(at);
    const chr::year_month_day date{day};
    const chr::hh_mm_ss time{at - day};
    return {static_cast<int>(date.year()),
            static_cast<int>(static_cast<unsigned>(date.month())),
            static_cast<int>(static_cast<unsigned>(date.day())),
            static_cast<int>(time.hours().count()),
            static_cast<int>(time.minutes().count()),
            static_cast<int>(time.seconds().count())};
}

LocalTime FromCivil(const CivilTime& c) {
    // Months outside 1..12 carry into the year, like the other fields carry into the day.
    const chr::year_month month = chr::year{c.year} / chr::January + chr::months{std::int64_t{c.month} - 1};
    const chr::sys_seconds at = chr::sys_days{month / 1} + chr::days{c.day - 1} + chr::hours{c.hour} +
                                chr::minutes{c.minute} + chr::seconds{c.second};
    return {at.time_since_epoch().count()};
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
    const chr::year_month_day date{chr::year{c.year}, chr::month(static_cast<unsigned>(c.month)),
                                   chr::day(static_cast<unsigned>(c.day))};
    if (!date.ok() || c.hour > 23 || c.minute > 59 || c.second > 59) return std::nullopt;
    return FromCivil(c);
}

}  // namespace engine
