// Reminders keep out of the night: due from 20:00 up to 09:00, they come at the next 10:00.
#include <gtest/gtest.h>

#include "engine/services/Clock.h"
#include "game/core/Reminders.h"

namespace {

struct Due {
    const char* at;
    const char* shown;
};

class DaytimeReminderTest : public ::testing::TestWithParam<Due> {};

TEST_P(DaytimeReminderTest, ANightReminderWaitsForTenInTheMorning) {
    const auto due = engine::ParseTime(GetParam().at);
    ASSERT_TRUE(due);
    EXPECT_EQ(engine::TimeText(game::DaytimeReminder(*due)), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Hours, DaytimeReminderTest,
                         ::testing::Values(Due{"2026-03-03 09:00:00", "2026-03-03 09:00:00"},
                                           Due{"2026-03-03 09:30:00", "2026-03-03 09:30:00"},
                                           Due{"2026-03-03 14:00:00", "2026-03-03 14:00:00"},
                                           Due{"2026-03-03 19:59:59", "2026-03-03 19:59:59"},
                                           Due{"2026-03-03 20:00:00", "2026-03-04 10:00:00"},
                                           Due{"2026-03-03 23:30:00", "2026-03-04 10:00:00"},
                                           Due{"2026-03-04 00:00:00", "2026-03-04 10:00:00"},
                                           Due{"2026-03-04 02:37:00", "2026-03-04 10:00:00"},
                                           Due{"2026-03-04 08:59:59", "2026-03-04 10:00:00"},
                                           // The last evening of a month and of a year.
                                           Due{"2026-02-28 21:00:00", "2026-03-01 10:00:00"},
                                           Due{"2026-12-31 22:15:00", "2027-01-01 10:00:00"}));

}  // namespace
