#include "platform/desktop/JsonNotificationScheduler.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/null/ManualClock.h"
#include "platform/null/MemoryLogger.h"
#include "tests/platform/TempFolder.h"

namespace {

using engine::LogLevel;
using engine::Notification;
using platform::JsonNotificationScheduler;
using platform::ManualClock;
using platform::MemoryLogger;
using velmira_test::ReadBytes;
using velmira_test::TempFolder;
using velmira_test::WriteBytes;

// The id stays at its default, which leaves the choice of a number to Schedule. This one is due
// five hours after Bonus, although the tests that use both as they stand schedule it first.
Notification Reminder() {
    Notification n;
    n.due = engine::FromCivil({2024, 3, 5, 22, 7, 9});
    n.title = "Velmira";
    n.message = "Play Velmira to show your creativity";
    n.smallIconColor = {0.0f, 0.6f, 1.0f, 1.0f};
    n.kind = "bell";
    return n;
}

Notification Bonus() {
    Notification n;
    n.due = engine::FromCivil({2024, 3, 5, 17, 7, 9});
    n.title = "Congratulations";
    // Quotes, a line break and non-ASCII characters check that the JSON escaping loses nothing.
    n.message = "You have just unlocked \"Crown 10\".\nÜnïcødé ✂";
    n.smallIconColor = {1.0f, 0.0f, 0.0f, 1.0f};
    n.kind = "bell";
    return n;
}

void ExpectSame(const Notification& a, const Notification& b) {
    EXPECT_EQ(a.id, b.id);
    EXPECT_EQ(a.due, b.due);
    EXPECT_EQ(a.title, b.title);
    EXPECT_EQ(a.message, b.message);
    // Colours are stored with 8 bits per channel, so a reloaded channel may differ by up to half a
    // step of 1/255.
    EXPECT_NEAR(a.smallIconColor.r, b.smallIconColor.r, 0.5f / 255);
    EXPECT_NEAR(a.smallIconColor.g, b.smallIconColor.g, 0.5f / 255);
    EXPECT_NEAR(a.smallIconColor.b, b.smallIconColor.b, 0.5f / 255);
    EXPECT_NEAR(a.smallIconColor.a, b.smallIconColor.a, 0.5f / 255);
    EXPECT_EQ(a.kind, b.kind);
}

class Notifications : public testing::Test {
protected:
    TempFolder folder;
    MemoryLogger log;
    // Left at its default start time, which the set-aside name below shows to be 2024-03-05
    // 14:07:09.
    ManualClock clock;
};

TEST_F(Notifications, ScheduledNotificationsSurviveARestart) {
    std::vector<Notification> scheduled;
    {
        JsonNotificationScheduler scheduler(folder.path(), &log, &clock);
        scheduler.Schedule(Reminder());
        scheduler.Schedule(Bonus());
        // Copied out before the scheduler goes away, with the assigned ids, to compare against the
        // reloaded list.
        scheduled = scheduler.Pending();
    }
    ASSERT_EQ(scheduled.size(), 2u);
    EXPECT_EQ(scheduled[0].id, 1);
    EXPECT_EQ(scheduled[1].id, 2);

    JsonNotificationScheduler reloaded(folder.path(), &log, &clock);
    const std::vector<Notification> pending = reloaded.Pending();
    ASSERT_EQ(pending.size(), 2u);
    ExpectSame(pending[0], scheduled[0]);
    ExpectSame(pending[1], scheduled[1]);
    EXPECT_EQ(log.Count(LogLevel::Error), 0u) << log.Text();

    reloaded.CancelAll();
    // A third scheduler reads the folder afresh, which shows that CancelAll changed the file and
    // not just the list in memory.
    EXPECT_TRUE(JsonNotificationScheduler(folder.path(), &log, &clock).Pending().empty());
}

// Agreed at "9999-12-31 10:00:00", the reminder falls in year 10000: it is kept as the last time
// the file can hold, and the next start reads the list instead of setting it aside as corrupt.
TEST_F(Notifications, AReminderDueBeyondYear9999ReadsBackAtTheLastWrittenTime) {
    {
        JsonNotificationScheduler scheduler(folder.path(), &log, &clock);
        Notification late = Reminder();
        late.due = engine::LocalTime{engine::ParseTime("9999-12-31 10:00:00")->seconds + 20 * 3600};
        scheduler.Schedule(late);
        scheduler.Schedule(Bonus());
    }
    JsonNotificationScheduler reloaded(folder.path(), &log, &clock);
    ASSERT_EQ(reloaded.Pending().size(), 2u);
    EXPECT_EQ(reloaded.Pending()[0].due, engine::kLatestWritten);
    EXPECT_EQ(reloaded.Pending()[1].due, Bonus().due);
    EXPECT_EQ(log.Count(LogLevel::Error), 0u) << log.Text();
}

TEST_F(Notifications, TheFileIsAnArrayOfPlainObjects) {
    JsonNotificationScheduler scheduler(folder.path(), &log, &clock);
    scheduler.Schedule(Reminder());
    // The scheduler is still alive here, so Schedule itself must have written the file rather than
    // leaving that to the destructor.
    const nlohmann::json file = nlohmann::json::parse(ReadBytes(folder.path() / "notifications.json"));
    ASSERT_TRUE(file.is_array());
    // Pins the stored form: the due time as text, and the colour as red, green, blue and alpha in
    // hex. For example 0.6 * 255 = 153, which is 99.
    EXPECT_EQ(file.at(0), (nlohmann::json{{"id", 1},
                                          {"due", "2024-03-05 22:07:09"},
                                          {"title", "Velmira"},
                                          {"message", "Play Velmira to show your creativity"},
                                          {"smallIconColor", "#0099ffff"},
                                          {"kind", "bell"}}));
}

TEST_F(Notifications, AKnownIdReplacesItsNotification) {
    JsonNotificationScheduler scheduler(folder.path(), &log, &clock);
    Notification first = Reminder();
    first.id = 7;
    scheduler.Schedule(first);
    Notification second = Bonus();
    second.id = 7;
    scheduler.Schedule(second);
    // This one has no id of its own and gets 8, past the explicit 7, so it cannot replace the
    // entry stored there.
    scheduler.Schedule(Reminder());
    const std::vector<Notification> pending = scheduler.Pending();
    ASSERT_EQ(pending.size(), 2u);
    // The second notification took the place of the first under id 7, so three calls leave two
    // entries.
    EXPECT_EQ(pending[0].title, "Congratulations");
    EXPECT_EQ(pending[1].id, 8);
}

TEST_F(Notifications, ACorruptFileIsSetAsideAndTheListStartsEmpty) {
    const std::string bad =
        R"([{"id":1,"due":"tomorrow","title":"","message":"","smallIconColor":"#ff0000ff","kind":""}])";
    WriteBytes(folder.path() / "notifications.json", bad);
    JsonNotificationScheduler scheduler(folder.path(), &log, &clock);
    EXPECT_TRUE(scheduler.Pending().empty());
    const std::filesystem::path aside = folder.path() / "notifications.json.corrupt-20240305-140709";
    EXPECT_EQ(ReadBytes(aside), bad);
    EXPECT_TRUE(log.Contains(LogLevel::Error, aside.string())) << log.Text();

    scheduler.Schedule(Reminder());
    EXPECT_EQ(ReadBytes(aside), bad);
    EXPECT_EQ(JsonNotificationScheduler(folder.path(), &log, &clock).Pending().size(), 1u);
}

TEST(NotificationParse, RejectsEntriesOfTheWrongShape) {
    const std::string good =
        R"({"id":1,"due":"2024-03-05 22:07:09","title":"t","message":"m","smallIconColor":"#ff0000ff","kind":"bell"})";
    EXPECT_TRUE(JsonNotificationScheduler::Parse("[" + good + "]").has_value());
    EXPECT_TRUE(JsonNotificationScheduler::Parse("[]").has_value());
    for (
        const std::string& bad :
        {std::string(), std::string("{}"), std::string("[1]"), "[" + good + ",]", std::string(R"([{"id":1}])"),
         std::string(
             R"([{"id":0,"due":"2024-03-05 22:07:09","title":"t","message":"m","smallIconColor":"#ff0000ff","kind":"b"}])"),
         std::string(
             R"([{"id":1,"due":"2024-03-05 22:07:09","title":"t","message":"m","smallIconColor":"red","kind":"b"}])"),
         std::string(
             R"([{"id":1,"due":"2024-03-05 22:07:09","title":7,"message":"m","smallIconColor":"#ff0000ff","kind":"b"}])")}) {
        EXPECT_FALSE(JsonNotificationScheduler::Parse(bad).has_value()) << bad;
    }
}

TEST(NotificationColor, TextRoundTripsToEightBits) {
    EXPECT_EQ(platform::ColorText({0.0f, 0.6f, 1.0f, 1.0f}), "#0099ffff");
    // Out-of-range channels are clamped, so -1 gives 00 and 2 gives ff; 0.5 * 255 = 127.5 rounds
    // up to 128, which is 80.
    EXPECT_EQ(platform::ColorText({-1.0f, 2.0f, 0.5f, 0.0f}), "#00ff8000");
    const std::optional<engine::Color> parsed = platform::ParseColorText("#0099FFff");
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(platform::ColorText(*parsed), "#0099ffff");
    // Six digits carry no alpha, and the colour then counts as opaque.
    EXPECT_EQ(platform::ParseColorText("#102030")->a, 1.0f);
    // Refused for a missing #, for a digit that is not hex, and for having five digits.
    EXPECT_FALSE(platform::ParseColorText("0099ffff").has_value());
    EXPECT_FALSE(platform::ParseColorText("#0099fg00").has_value());
    EXPECT_FALSE(platform::ParseColorText("#0099f").has_value());
}

TEST_F(Notifications, ListTextShowsEachNotificationEarliestFirst) {
    // ListText needs only the folder, so it also has to cope with one where no list was ever
    // saved.
    EXPECT_NE(JsonNotificationScheduler::ListText(folder.path()).find("No notifications scheduled"), std::string::npos);
    {
        JsonNotificationScheduler scheduler(folder.path(), &log, &clock);
        scheduler.Schedule(Reminder());
        scheduler.Schedule(Bonus());
    }
    const std::string text = JsonNotificationScheduler::ListText(folder.path());
    // Bonus was scheduled second and has id 2 but is due first, so order by id and order by due
    // time give different results here.
    const std::size_t bonus = text.find("#2  2024-03-05 17:07:09  [bell #ff0000ff]  Congratulations: You have just");
    const std::size_t reminder =
        text.find("#1  2024-03-05 22:07:09  [bell #0099ffff]  Velmira: Play Velmira to show your creativity");
    EXPECT_NE(text.find("2 notifications scheduled"), std::string::npos) << text;
    ASSERT_NE(bonus, std::string::npos) << text;
    ASSERT_NE(reminder, std::string::npos) << text;
    EXPECT_LT(bonus, reminder) << text;

    WriteBytes(folder.path() / "notifications.json", "garbage");
    // A broken list must be reported as such; showing it as empty would hide the loss.
    EXPECT_NE(JsonNotificationScheduler::ListText(folder.path()).find("not a valid notification list"),
              std::string::npos);
}

}  // namespace
