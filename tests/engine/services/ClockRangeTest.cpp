// Every date the game writes reads back: a clock past the four-digit years (a reminder due in
// year 10000) or before them is written as the nearer end of what the text can hold.
#include <gtest/gtest.h>

#include "engine/services/Clock.h"

namespace {

using engine::FormatTime;
using engine::kEarliestWritten;
using engine::kLatestWritten;
using engine::LocalTime;
using engine::ParseTime;
using engine::TimeText;

TEST(ClockRange, ATimeBeyondTheFourDigitYearsIsWrittenAsTheNearerEndAndReadsBack) {
    EXPECT_EQ(TimeText(kLatestWritten), "9999-12-31 23:59:59");
    EXPECT_EQ(TimeText(kEarliestWritten), "0000-01-01 00:00:00");
    // "9999-12-31 10:00:00" and a reminder 20 hours on.
    const LocalTime late = *ParseTime("9999-12-31 10:00:00");
    const LocalTime due{late.seconds + 20 * 3600};
    EXPECT_EQ(TimeText(due), "9999-12-31 23:59:59");
    EXPECT_EQ(ParseTime(TimeText(due)), kLatestWritten);
    EXPECT_EQ(TimeText({kEarliestWritten.seconds - 1}), "0000-01-01 00:00:00");
    EXPECT_EQ(ParseTime(TimeText({kEarliestWritten.seconds - 1})), kEarliestWritten);
    EXPECT_EQ(FormatTime({kLatestWritten.seconds + 86400 * 400}, "Velmira yyyy-MM-dd_HH-mm-ss"),
              "Velmira 9999-12-31_23-59-59");
    EXPECT_EQ(ParseTime("0000-01-01 00:00:00"), kEarliestWritten);
}

}  // namespace
