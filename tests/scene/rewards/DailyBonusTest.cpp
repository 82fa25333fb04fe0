// The daily bonus over launches on a clock set by hand: the first launch's reminder, grants
// by whole elapsed hours, the walk past items unlocked elsewhere, unreadable times, the
// overview's ticks and the gift wheel.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/services/Clock.h"
#include "engine/services/Log.h"
#include "engine/ui/Widget.h"
#include "game/core/BaseItem.h"
#include "game/core/Reminders.h"
#include "game/rewards/CongratulationPopUp.h"
#include "game/rewards/CongratzPopup.h"
#include "game/rewards/DailyBonusBrenvo.h"
#include "game/rewards/DailyBonusPopup.h"
#include "tests/scene/rewards/RewardsFixture.h"

namespace scenetest {
namespace {

using game::DailyBonusBrenvo;

class DailyBonusTest : public RewardsTest {
protected:
    void SetUp() override {
        LaunchAgreed();  // the first launch
        // Read after the launch and before the clock is moved, so it equals the time the first
        // launch stored, and later waits are measured from it.
        start = null.clock.Now();
    }
    DailyBonusBrenvo& bonus() { return *DailyBonusBrenvo::Instance(*world); }
    game::BaseItem& Bonus(std::size_t position) { return *DailyBonusBrenvo::BonusItems()[position].Find(gm()); }
    // The default of -1 tells a key that was never written from a stored index of 0.
    int Index() { return null.prefs.GetInt("DailyBonusIndex", -1); }
    std::vector<engine::Notification> Reminders() { return null.notifications.Pending(); }
    // Widened to 64 bits before the multiplication, to match the seconds of LocalTime.
    static std::int64_t Hours(int h) { return std::int64_t{h} * 3600; }
    // Unlocks bonus positions as a rewarded video would, and saves.
    void UnlockElsewhere(std::initializer_list<std::size_t> positions) {
        for (std::size_t p : positions) Bonus(p).SetIsLocked(false);
        // RelaunchAfterHours loads the preferences from the store again, so unlocks left unsaved
        // would be lost before the next launch sees them.
        null.prefs.Save();
    }
    std::string Top() { return nav().stack.back(); }
    engine::LocalTime start;
};

TEST_F(DailyBonusTest, TheFirstLaunchStoresTheTimeAndSchedulesTheFirstReminder) {
    EXPECT_EQ(Index(), 0);
    EXPECT_EQ(SavedString("GameLastOpened"), engine::TimeText(start));
    ASSERT_EQ(Reminders().size(), 1u);
    const engine::Notification n = Reminders().front();
    EXPECT_EQ(n.due.seconds, start.seconds + Hours(bonus().hoursSlots[0]));
    EXPECT_EQ(n.title, "Congratulations");
    EXPECT_EQ(n.message, "You have just unlocked Princess gown. Play Velmira daily to unlock more items");
    EXPECT_TRUE(Bonus(0).isLocked());
    // Longer than the congratulation delay, so a pop-up wrongly started by the first launch would
    // be on top by now.
    Seconds(3);
    EXPECT_EQ(Top(), "MainMenu");
}

struct LaterLaunch {
    // Hours since the first launch; a negative value sets the clock back. 19.9 hours is 71640
    // seconds, which makes 19 whole hours and misses the slot of 20. 25 hours must count as 25,
    // not as the 1 hour left over after a full day.
    double hours;
    bool grants;
};

class LaterLaunchTest : public DailyBonusTest, public ::testing::WithParamInterface<LaterLaunch> {};

TEST_P(LaterLaunchTest, ItemZeroComesOnceTheWholeElapsedHoursReachItsSlot) {
    RelaunchAfterHours(GetParam().hours);
    const engine::LocalTime now = null.clock.Now();
    Seconds(DailyBonusBrenvo::kCongratsDelaySeconds - 0.1);
    EXPECT_EQ(Top(), "MainMenu");
    Seconds(0.2);

    if (!GetParam().grants) {
        EXPECT_EQ(Top(), "MainMenu");
        EXPECT_TRUE(Bonus(0).isLocked());
        EXPECT_EQ(Index(), 0);
        EXPECT_EQ(Reminders().size(), 1u);
        // A stored time later than now counts from now.
        EXPECT_EQ(null.prefs.GetString("GameLastOpened"), engine::TimeText(GetParam().hours < 0 ? now : start));
        return;
    }
    EXPECT_FALSE(Bonus(0).isLocked());
    EXPECT_EQ(SavedString("8_Dress9"), "False");
    EXPECT_EQ(Index(), 1);
    EXPECT_EQ(null.prefs.GetString("GameLastOpened"), engine::TimeText(now));
    ASSERT_EQ(Top(), "Congratulations");
    auto* congratz = Panel<game::CongratzPopup>(GameState::Congratulations);
    ASSERT_NE(congratz, nullptr);
    EXPECT_EQ(congratz->imageName->text, "Princess gown");
    EXPECT_EQ(congratz->imageHolder->texture()->path, "Congratz/Dresses/8");
    ASSERT_EQ(Reminders().size(), 2u);
    const engine::Notification next = Reminders().back();
    EXPECT_EQ(next.due, game::DaytimeReminder(engine::LocalTime{now.seconds + Hours(bonus().hoursSlots[1])}));
    EXPECT_EQ(next.message, "You have just unlocked Moon tiara Play Velmira daily to unlock more Items");
}

// The slot of item 0 is 20 hours. A day and more counts in full; a clock set back grants nothing
// and starts the wait over.
INSTANTIATE_TEST_SUITE_P(Hours, LaterLaunchTest,
                         ::testing::Values(LaterLaunch{19.9, false}, LaterLaunch{20, true}, LaterLaunch{25, true},
                                           LaterLaunch{49, true}, LaterLaunch{24 * 9, true}, LaterLaunch{-3, false}));

TEST_F(DailyBonusTest, AStoredTimeThatDoesNotReadEndsTheCheckWithoutReapplyingUnlocks) {
    null.prefs.SetString("GameLastOpened", "05.03.2024 14:07:09");
    // The index claims one grant while item 0 is still locked. A check that reapplied past grants
    // would unlock it, so the lock staying closed shows that none was.
    null.prefs.SetInt("DailyBonusIndex", 1);
    null.prefs.Save();
    // Cleared so that the warning found at the end can come only from the relaunch.
    null.log.Clear();
    RelaunchAfterHours(30);
    Seconds(3);
    EXPECT_EQ(Top(), "MainMenu");
    EXPECT_TRUE(Bonus(0).isLocked());
    EXPECT_EQ(Index(), 1);
    EXPECT_TRUE(null.log.Contains(engine::LogLevel::Warning, "05.03.2024 14:07:09")) << null.log.Text();
}

// A gift granted on a clock at 9999-12-31 stored a time no true date reaches: the next launch
// counts from its own time, and the gift after comes once its wait is over.
TEST_F(DailyBonusTest, AStoredTimeInTheFutureStartsTheWaitOverFromNow) {
    null.prefs.SetString("GameLastOpened", "9999-12-31 10:00:00");
    null.prefs.Save();
    RelaunchAfterHours(1);
    const engine::LocalTime relaunched = null.clock.Now();
    Seconds(3);
    EXPECT_EQ(Top(), "MainMenu");
    EXPECT_TRUE(Bonus(0).isLocked());
    EXPECT_EQ(SavedString("GameLastOpened"), engine::TimeText(relaunched));
    RelaunchAfterHours(19.9);
    Seconds(3);
    EXPECT_TRUE(Bonus(0).isLocked());
    RelaunchAfterHours(0.2);
    Seconds(2.2);
    EXPECT_FALSE(Bonus(0).isLocked());
    EXPECT_EQ(Top(), "Congratulations");
}

// A gift due on a launch where consent is still to be given: agreed just before or after the
// gift's moment, the announcement waits for the main menu, shows over it and closes to it.
class GiftBeforeConsentTest : public RewardsTest, public ::testing::WithParamInterface<double> {
protected:
    void SetUp() override {
        Launch();  // the first launch, left without agreeing
        ASSERT_EQ(nav().stack, Names{"GDPRConsentPopup"});
        world->Quit();
        world.reset();
        null.prefs.Load();
        null.clock.Set(engine::LocalTime{null.clock.Now().seconds + 20 * 3600});
        Launch();
        driver = std::make_unique<engine::Driver>(*world);
    }
};

TEST_P(GiftBeforeConsentTest, TheAnnouncementWaitsForTheMainMenuAndClosesBackToIt) {
    const double agreeAt = GetParam();
    bool announced = false;
    const auto watch = [&] {
        const Names& stack = nav().stack;
        for (const std::string& state : stack)
            ASSERT_EQ(std::count(stack.begin(), stack.end(), state), 1) << ::testing::PrintToString(stack);
        if (stack.back() == "Congratulations") {
            EXPECT_EQ(stack, (Names{"GDPRConsentPopup", "MainMenu", "Congratulations"}));
            announced = true;
        }
    };
    while (world->time().unscaledTime < agreeAt) {
        Frames(1);
        watch();
    }
    Click("OnAgree");
    const double end = world->time().unscaledTime + 1 + DailyBonusBrenvo::kCongratsDelaySeconds +
                       game::CongratzPopup::kShowSeconds + game::CongratzPopup::kFadeSeconds + 0.5;
    while (world->time().unscaledTime < end) {
        Frames(1);
        watch();
    }
    EXPECT_TRUE(announced);
    EXPECT_EQ(nav().stack, (Names{"GDPRConsentPopup", "MainMenu"}));
    EXPECT_FALSE(DailyBonusBrenvo::BonusItems()[0].Find(gm())->isLocked());
}

// Agreed before the gift's moment, within the second before it (the main menu comes 1 s after
// agreeing), and after it.
INSTANTIATE_TEST_SUITE_P(AgreedAt, GiftBeforeConsentTest, ::testing::Values(0.5, 1.2, 1.9, 3.0));

// Megabytes of junk in the stored times reach the log as a short prefix, not whole, every launch.
TEST_F(DailyBonusTest, JunkInTheStoredTimesIsQuotedInTheLogByAShortPrefix) {
    const std::string junk(5 << 20, 'j');
    null.prefs.SetString("GameLastOpened", junk);
    null.prefs.SetString("VAOpened", junk);
    null.prefs.Save();
    null.log.Clear();
    RelaunchAfterHours(30);
    const std::string quoted = "\"" + junk.substr(0, engine::kQuotedBytes) + "...\" (5242880 bytes)";
    EXPECT_TRUE(null.log.Contains(engine::LogLevel::Warning, "\"GameLastOpened\" holds " + quoted)) << null.log.Text();
    EXPECT_TRUE(null.log.Contains(engine::LogLevel::Warning, "VAOpened " + quoted)) << null.log.Text();
    for (const auto& line : null.log.Lines()) EXPECT_LT(line.message.size(), 300u) << line.message.substr(0, 300);
}

TEST_F(DailyBonusTest, TheWalkSkipsBonusItemsUnlockedElsewhereAndThatPositionsWaitApplies) {
    // With positions 0 and 1 open, the walk passes them and grants position 2. The index then
    // stands one past the grant, at 3, and the new reminder names the item at 3.
    UnlockElsewhere({0, 1});
    RelaunchAfterHours(21);
    Seconds(2.2);
    EXPECT_FALSE(Bonus(2).isLocked());
    EXPECT_EQ(Index(), 3);
    ASSERT_EQ(Top(), "Congratulations");
    EXPECT_EQ(Panel<game::CongratzPopup>(GameState::Congratulations)->imageName->text, "Rainbow beads");
    EXPECT_EQ(Reminders().back().message, "You have just unlocked Lilac jewel Play Velmira daily to unlock more Items");
}

TEST_F(DailyBonusTest, TheLastGrantSchedulesNoReminder) {
    UnlockElsewhere({0, 1, 2, 3});
    RelaunchAfterHours(21);
    Seconds(2.2);
    EXPECT_FALSE(Bonus(4).isLocked());
    EXPECT_EQ(Index(), 5);
    EXPECT_EQ(Top(), "Congratulations");
    // Position 4 is the last, so no next item is left to announce; the one reminder is the first
    // launch's.
    EXPECT_EQ(Reminders().size(), 1u);
}

TEST_F(DailyBonusTest, WithEveryItemOwnedTheCheckCountsThemAndGrantsNothing) {
    UnlockElsewhere({0, 1, 2, 3, 4});
    RelaunchAfterHours(100);
    Seconds(3);
    // The index still walks to the end past all five owned items, though no grant or pop-up comes
    // of it.
    EXPECT_EQ(Index(), 5);
    EXPECT_EQ(Top(), "MainMenu");
    EXPECT_EQ(Reminders().size(), 1u);
}

TEST_F(DailyBonusTest, AfterTheFirstGrantTheOverviewTicksItAlone) {
    RelaunchAfterHours(20);
    // Lasts until the congratulation has shown, faded and closed by itself; the main menu's button
    // cannot be clicked while it is on top.
    Seconds(2.2 + game::CongratzPopup::kShowSeconds + game::CongratzPopup::kFadeSeconds);
    ASSERT_EQ(Top(), "MainMenu");
    Click("OnDailybonusClicked");
    Frames(1);
    ASSERT_EQ(Top(), "DailyBonusPopup");
    auto* overview = Panel<game::DailyBonusPopup>(GameState::DailyBonusPopup);
    EXPECT_EQ(overview->GetField("ticked"), nlohmann::json({true, false, false, false, false}));
    Click("OnCloseButtonClicked");
    Frames(1);
    EXPECT_EQ(Top(), "MainMenu");
}

TEST_F(DailyBonusTest, TheOverviewTicksTheBonusItemsOwnedHoweverTheyCame) {
    // The index is still 0 here, so ticks at positions 0 and 4 can come only from the locks of the
    // items, not from a count of grants.
    UnlockElsewhere({0, 4});
    Click("OnDailybonusClicked");
    Frames(1);
    auto* overview = Panel<game::DailyBonusPopup>(GameState::DailyBonusPopup);
    ASSERT_NE(overview, nullptr);
    EXPECT_EQ(overview->GetField("ticked"), nlohmann::json({true, false, false, false, true}));
}

// The gift wheel and the overview's marks, opened from the main menu as a child opens them.
class GiftWheelTest : public DailyBonusTest {
protected:
    game::DailyBonusPopup* OpenTheOverview() {
        Click("OnDailybonusClicked");
        Frames(1);
        return Panel<game::DailyBonusPopup>(GameState::DailyBonusPopup);
    }
    game::CongratulationPopUp* OpenTheWheel() {
        Click("OnWheelButtonClicked");
        Frames(2);
        return Panel<game::CongratulationPopUp>(GameState::DailyBonusWheel);
    }
    void CloseTheWheel() {
        Click("CongratulationCrossButtonClicked");
        Seconds(game::CongratulationPopUp::kCloseSeconds + 0.1);
        ASSERT_EQ(Top(), "DailyBonusPopup");
    }
    // The sector item under the pointer: the highest on screen.
    static std::string SectorAtTheTop(const engine::Node& wheelPopup) {
        const engine::Node* wheel = wheelPopup.Find("Wheel");
        std::string best;
        float top = -1e9f;
        for (const auto& child : wheel->children()) {
            if (child->position().y > top) {
                top = child->position().y;
                best = child->name();
            }
        }
        return best;
    }
    static nlohmann::json Shown(game::CongratulationPopUp& wheel) { return wheel.GetField("shown"); }
};

TEST_F(GiftWheelTest, TheGiftGrantedAtLaunchGetsOneSpinThatRestsOnItAndShowsIt) {
    RelaunchAfterHours(21);
    Seconds(2.2 + game::CongratzPopup::kShowSeconds + game::CongratzPopup::kFadeSeconds);
    ASSERT_EQ(Top(), "MainMenu");
    auto* overview = OpenTheOverview();
    ASSERT_NE(overview, nullptr);
    EXPECT_EQ(overview->GetField("spinOffered"), true);
    EXPECT_TRUE(overview->spinCall->activeInHierarchy());
    EXPECT_EQ(overview->GetField("today"), 0);  // claimed today
    EXPECT_EQ(overview->dayLabels[0]->text, "Today");

    auto* wheel = OpenTheWheel();
    ASSERT_NE(wheel, nullptr);
    EXPECT_TRUE(wheel->spinning());
    EXPECT_EQ(Shown(*wheel)["gift"], nullptr) << "not before the wheel stops";
    EXPECT_EQ(SavedString("8_Dress9"), "False") << "the grant is on disk before the spin";
    Seconds(3.5);
    EXPECT_EQ(SectorAtTheTop(wheel->node()), "Sector0");
    EXPECT_EQ(Shown(*wheel), nlohmann::json({{"label", "It's yours!"},
                                             {"gift", "Princess gown"},
                                             {"picture", "Congratz/Dresses/8"},
                                             {"when", nullptr}}));

    CloseTheWheel();
    EXPECT_EQ(overview->GetField("spinOffered"), false);
    EXPECT_FALSE(overview->spinCall->activeInHierarchy());
    wheel = OpenTheWheel();
    ASSERT_NE(wheel, nullptr);
    EXPECT_FALSE(wheel->spinning()) << "one spin per gift";
    EXPECT_EQ(SectorAtTheTop(wheel->node()), "Sector1");
    EXPECT_EQ(Shown(*wheel)["gift"], "Moon tiara");
    EXPECT_EQ(Shown(*wheel)["when"], "in 20 hours");
    EXPECT_EQ(Index(), 1);

    // Nor after a relaunch the same day.
    RelaunchAfterHours(2);
    OpenTheOverview();
    EXPECT_EQ(OpenTheWheel()->spinning(), false);
}

struct NoGiftDue {
    const char* name;
    std::vector<std::size_t> owned;  // unlocked some other way
    double hoursLater;               // the launch, after the first one
    int today, next;
    const char* when;  // the overview's and the wheel's, for the next gift
    const char* label;
    int restingSector;
};

class NoGiftDueTest : public GiftWheelTest, public ::testing::WithParamInterface<NoGiftDue> {};

TEST_P(NoGiftDueTest, NoSpinAndTheWheelShowsTheGiftToComeAndWhen) {
    const NoGiftDue& c = GetParam();
    if (!c.owned.empty()) {
        for (std::size_t p : c.owned) Bonus(p).SetIsLocked(false);
        null.prefs.Save();
    }
    if (c.hoursLater > 0) RelaunchAfterHours(c.hoursLater);
    Seconds(3);
    ASSERT_EQ(Top(), "MainMenu");
    auto* overview = OpenTheOverview();
    ASSERT_NE(overview, nullptr);
    EXPECT_EQ(overview->GetField("spinOffered"), false);
    EXPECT_FALSE(overview->spinCall->activeInHierarchy());
    EXPECT_EQ(overview->GetField("today"), c.today);
    EXPECT_EQ(overview->GetField("next"), c.next);
    for (std::size_t p = 0; p < overview->todayMarks.size(); ++p)
        EXPECT_EQ(overview->todayMarks[p]->activeInHierarchy(), static_cast<int>(p) == c.today) << p;
    EXPECT_EQ(overview->GetField("when"), c.when ? nlohmann::json(c.when) : nlohmann::json());

    auto* wheel = OpenTheWheel();
    ASSERT_NE(wheel, nullptr);
    EXPECT_FALSE(wheel->spinning());
    EXPECT_EQ(SectorAtTheTop(wheel->node()), "Sector" + std::to_string(c.restingSector));
    const nlohmann::json shown = Shown(*wheel);
    EXPECT_EQ(shown["label"], c.label);
    EXPECT_EQ(shown["when"], c.when ? nlohmann::json(c.when) : nlohmann::json());
    if (c.next >= 0) {
        EXPECT_EQ(shown["gift"], bonus().itemsName[static_cast<std::size_t>(c.next)]);
        EXPECT_EQ(shown["picture"], DailyBonusBrenvo::BonusItems()[static_cast<std::size_t>(c.next)].CongratzPath());
    } else {
        EXPECT_EQ(shown["gift"], nullptr);
    }
}

// The slot of every gift is 20 hours; the clock moves a few seconds in the test's own waits.
INSTANTIATE_TEST_SUITE_P(
    States, NoGiftDueTest,
    ::testing::Values(NoGiftDue{"FirstLaunch", {}, 0, 0, 0, "in 20 hours", "Next gift", 0},
                      NoGiftDue{"FiveHoursOn", {}, 5, 0, 0, "in 15 hours", "Next gift", 0},
                      NoGiftDue{"TwoOwnedElsewhere", {0, 1}, 19.5, 2, 2, "in 30 minutes", "Next gift", 2},
                      NoGiftDue{"EveryGiftOwned", {0, 1, 2, 3, 4}, 30, -1, -1, nullptr, "Every gift is yours!", 4}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GiftWheelTest, TheGiftClaimedEarlierTodayIsTodaysAndTheNextSaysWhen) {
    RelaunchAfterHours(20);  // the first launch was at 14:07; 10:07 the next day, the gift
    RelaunchAfterHours(3);   // 13:07: nothing new
    Seconds(3);
    auto* overview = OpenTheOverview();
    ASSERT_NE(overview, nullptr);
    EXPECT_EQ(overview->GetField("today"), 0);
    EXPECT_EQ(overview->GetField("next"), 1);
    EXPECT_EQ(overview->GetField("when"), "in 17 hours");
    EXPECT_EQ(overview->GetField("spinOffered"), false);
}

// A stored count outside the list (with an unreadable time, no launch check rewrites it) is
// read as the nearer end and logged; the wheel stands on the gift still to come, whose time
// cannot be told.
TEST_F(GiftWheelTest, AStoredIndexOutsideTheListIsReadAsTheNearerEndAndDoesNoHarm) {
    for (const int stored : {2147483647, 6, -2147483647 - 1, -3}) {
        null.prefs.SetString("GameLastOpened", "not a time");
        null.prefs.SetInt("DailyBonusIndex", stored);
        null.prefs.Save();
        RelaunchAfterHours(1);
        null.log.Clear();
        OpenTheOverview();
        auto* wheel = OpenTheWheel();
        ASSERT_NE(wheel, nullptr) << stored;
        EXPECT_TRUE(null.log.Contains(engine::LogLevel::Warning, "\"DailyBonusIndex\" holds " + std::to_string(stored)))
            << null.log.Text();
        EXPECT_FALSE(wheel->spinning()) << stored;
        EXPECT_EQ(SectorAtTheTop(wheel->node()), "Sector0") << stored;
        EXPECT_EQ(Shown(*wheel)["gift"], "Princess gown") << stored;
        EXPECT_EQ(Shown(*wheel)["when"], "soon") << stored;
    }
}

struct Left {
    std::int64_t seconds;
    const char* text;
};
class WhenTextTest : public ::testing::TestWithParam<Left> {};

TEST_P(WhenTextTest, RoundsUpToWholeHoursOrMinutes) {
    const engine::LocalTime now{1000000};
    EXPECT_EQ(DailyBonusBrenvo::WhenText(now, engine::LocalTime{now.seconds + GetParam().seconds}), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Times, WhenTextTest,
                         ::testing::Values(Left{6 * 3600, "in 6 hours"}, Left{5 * 3600 + 1200, "in 6 hours"},
                                           Left{3601, "in 2 hours"}, Left{3600, "in 1 hour"}, Left{3570, "in 1 hour"},
                                           Left{3540, "in 59 minutes"}, Left{61, "in 2 minutes"},
                                           Left{1, "in 1 minute"}, Left{0, "next time"}, Left{-7200, "next time"}));

}  // namespace
}  // namespace scenetest
