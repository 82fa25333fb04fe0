#include "engine/services/Clock.h"

#include <gtest/gtest.h>

namespace {

using engine::CivilTime;
using engine::FromCivil;
using engine::LocalTime;
using engine::ParseTime;
using engine::TimeText;
using engine::ToCivil;

bool SameCivil(const CivilTime& a, const CivilTime& b) {
    return a.year == b.year && a.month == b.month && a.day == b.day && a.hour == b.hour && a.minute == b.minute &&
           a.second == b.second;
}

TEST(Clock, KnownInstants) {
    EXPECT_EQ(FromCivil({1970, 1, 1, 0, 0, 0}).seconds, 0);
    EXPECT_EQ(FromCivil({1969, 12, 31, 23, 59, 59}).seconds, -1);
    EXPECT_EQ(FromCivil({2000, 2, 29, 12, 0, 0}).seconds, 951825600);
    EXPECT_EQ(FromCivil({2024, 3, 5, 14, 7, 9}).seconds, 1709647629);
    EXPECT_EQ(FromCivil({1600, 1, 1, 0, 0, 0}).seconds, -11676096000);
    EXPECT_EQ(FromCivil({9999, 12, 31, 23, 59, 59}).seconds, 253402300799);
    // Before 1970 the day must be rounded down: -1 is the last second of 31 December 1969, whereas
    // a division that truncates toward zero would give day 0.
    EXPECT_TRUE(SameCivil(ToCivil({-1}), {1969, 12, 31, 23, 59, 59}));
    EXPECT_TRUE(SameCivil(ToCivil({1709647629}), {2024, 3, 5, 14, 7, 9}));
}

// Walks every day from 1600 to 2400 with a calendar counted by hand, so leap years (2000 is one,
// 1700/1800/1900/2100 are not), month ends and the 1970 boundary are all crossed.
TEST(Clock, CivilRoundTripsEveryDayAcrossFourCenturies) {
    const auto daysIn = [](int year, int month) {
        static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
        const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
        return month == 2 && leap ? 29 : kDays[month - 1];
    };
    // Two seconds before midnight, so a day count rounded the wrong way for negative seconds shows
    // up as a wrong date.
    CivilTime expected{1600, 1, 1, 23, 59, 58};
    std::int64_t seconds = FromCivil(expected).seconds;
    while (expected.year < 2401) {
        const CivilTime civil = ToCivil({seconds});
        ASSERT_TRUE(SameCivil(civil, expected))
            << expected.year << "-" << expected.month << "-" << expected.day << " came back as " << civil.year << "-"
            << civil.month << "-" << civil.day;
        ASSERT_EQ(FromCivil(civil).seconds, seconds);
        // Every day has the same length here, so this step must land on the same time of the next
        // day.
        seconds += 86400;
        if (++expected.day > daysIn(expected.year, expected.month)) {
            expected.day = 1;
            if (++expected.month > 12) {
                expected.month = 1;
                ++expected.year;
            }
        }
    }
}

TEST(Clock, FromCivilCarriesOutOfRangeFields) {
    // Month 13 becomes January of the next year, and month 0 becomes December of the year before.
    EXPECT_EQ(FromCivil({2023, 13, 1, 0, 0, 0}), FromCivil({2024, 1, 1, 0, 0, 0}));
    EXPECT_EQ(FromCivil({2024, 0, 1, 0, 0, 0}), FromCivil({2023, 12, 1, 0, 0, 0}));
    // Day 0 is the last day of the month before, here 29 February because 2024 is a leap year.
    EXPECT_EQ(FromCivil({2024, 3, 0, 0, 0, 0}), FromCivil({2024, 2, 29, 0, 0, 0}));
    EXPECT_EQ(FromCivil({2024, 12, 31, 24, 0, 0}), FromCivil({2025, 1, 1, 0, 0, 0}));
    EXPECT_EQ(FromCivil({2024, 1, 1, 0, 0, 90}), FromCivil({2024, 1, 1, 0, 1, 30}));
}

TEST(Clock, TimeTextRoundTripsToTheSecond) {
    EXPECT_EQ(TimeText(FromCivil({2024, 3, 5, 14, 7, 9})), "2024-03-05 14:07:09");
    // The year is padded to four digits, which keeps the text at the fixed width that ParseTime
    // reads.
    EXPECT_EQ(TimeText(FromCivil({7, 1, 2, 3, 4, 5})), "0007-01-02 03:04:05");
    // A prime step in seconds gives varied field values over the whole four-digit range.
    const std::int64_t first = FromCivil({1, 1, 1, 0, 0, 0}).seconds;
    const std::int64_t last = FromCivil({9999, 12, 31, 23, 59, 59}).seconds;
    // The step is about 115.7 days, which makes some 31,500 samples.
    for (std::int64_t s = first; s <= last; s += 9'999'991) {
        const std::optional<LocalTime> back = ParseTime(TimeText({s}));
        ASSERT_TRUE(back.has_value()) << TimeText({s});
        ASSERT_EQ(back->seconds, s) << TimeText({s});
    }
    // The loop stops short of the last second, so the upper end is checked by itself.
    EXPECT_EQ(ParseTime("9999-12-31 23:59:59")->seconds, last);
    EXPECT_EQ(ParseTime("2024-02-29 00:00:00"), FromCivil({2024, 2, 29, 0, 0, 0}));
    EXPECT_EQ(ParseTime("2000-02-29 23:59:59"), FromCivil({2000, 2, 29, 23, 59, 59}));
}

TEST(Clock, FormatTimeFillsThePatternAndCopiesTheRest) {
    const LocalTime t = FromCivil({2024, 3, 5, 14, 7, 9});
    EXPECT_EQ(engine::FormatTime(t, "yyyy-MM-dd_HH-mm-ss"), "2024-03-05_14-07-09");
    // The single m in the first word is no field and is copied as it stands.
    EXPECT_EQ(engine::FormatTime(t, "Velmira yyyy-MM-dd_HH-mm-ss"), "Velmira 2024-03-05_14-07-09");
    EXPECT_EQ(engine::FormatTime(t, "yyyyMMdd-HHmmss"), "20240305-140709");
    // Case tells the fields apart: MM is the month and mm the minute.
    EXPECT_EQ(engine::FormatTime(t, "ss:mm:HH dd/MM/yyyy"), "09:07:14 05/03/2024");
    // Only the full-length runs are fields, so single letters and a run of three y are copied.
    EXPECT_EQ(engine::FormatTime(t, "y M d H m s yyy"), "y M d H m s yyy");
    EXPECT_EQ(engine::FormatTime(t, ""), "");
}

class ClockParseRejects : public testing::TestWithParam<const char*> {};

TEST_P(ClockParseRejects, TextNotInTheStoredForm) {
    EXPECT_FALSE(ParseTime(GetParam()).has_value()) << GetParam();
}

// Missing or extra parts, other separators, signs in place of digits, dates that do not exist and
// full-width digits are all refused. Hour 24 is refused too, although FromCivil would carry it
// into the next day.
INSTANTIATE_TEST_SUITE_P(BadTexts, ClockParseRejects,
                         testing::Values("", "2024-03-05", "2024-03-05 14:07", "2024-03-05 14:07:09 ",
                                         " 2024-03-05 14:07:09", "2024-03-05 14:07:09.5", "2024-3-5 14:07:09",
                                         "2024/03/05 14:07:09", "2024-03-05T14:07:09", "2024-03-05\t14:07:09",
                                         "05/03/2024 14:07:09", "3/5/2024 2:07:09 PM", "2024-03-05 14:07:0x",
                                         "+024-03-05 14:07:09", "-024-03-05 14:07:09", "2024-03-05 14:-7:09",
                                         "2024-00-10 00:00:00", "2024-13-01 00:00:00", "2024-01-00 00:00:00",
                                         "2024-01-32 00:00:00", "2024-04-31 00:00:00", "2023-02-29 00:00:00",
                                         "1900-02-29 00:00:00", "2024-02-30 00:00:00", "2024-01-01 24:00:00",
                                         "2024-01-01 23:60:00", "2024-01-01 23:59:60", "２０２４-03-05 14:07:09"));

}  // namespace
