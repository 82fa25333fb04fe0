// The daily bonus over launches on a clock set by hand: the first launch's reminder, grants
// by whole elapsed hours, the walk past items unlocked elsewhere, unreadable times, the
// overview's ticks and the gift wheel.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/services/Clock.h"
#include "engine/services/Log.h"
#include "engine/ui/Widget.h"
#include "game/core/BaseItem.h"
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
        start = null.clock.Now();
    }
    DailyBonusBrenvo& bonus() { return *DailyBonusBrenvo::Instance(*world); }
    game::BaseItem& Bonus(std::size_t position) { return *DailyBonusBrenvo::BonusItems()[position].Find(gm()); }
    int Index() { return null.prefs.GetInt("DailyBonusIndex", -1); }
    std::vector<engine::Notification> Reminders() { return null.notifications.Pending(); }
    static std::int64_t Hours(int h) { return std::int64_t{h} * 3600; }
    // Unlocks bonus positions as a rewarded video would, and saves.
    void UnlockElsewhere(std::initializer_list<std::size_t> positions) {
        for (std::size_t p : positions) Bonus(p).SetIsLocked(false);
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
    Seconds(3);
    EXPECT_EQ(Top(), "MainMenu");
}

struct LaterLaunch {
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
    EXPECT_EQ(next.due.seconds, now.seconds + Hours(bonus().hoursSlots[1]));
    EXPECT_EQ(next.message, "You have just unlocked Moon tiara Play Velmira daily to unlock more Items");
}

// The slot of item 0 is 20 hours. A day and more counts in full; a clock set back grants nothing
// and starts the wait over.
INSTANTIATE_TEST_SUITE_P(Hours, LaterLaunchTest,
                         ::testing::Values(LaterLaunch{19.9, false}, LaterLaunch{20, true}, LaterLaunch{25, true},
                                           LaterLaunch{49, true}, LaterLaunch{24 * 9, true}, LaterLaunch{-3, false}));

TEST_F(DailyBonusTest, AStoredTimeThatDoesNotReadEndsTheCheckWithoutReapplyingUnlocks) {
    null.prefs.SetString("GameLastOpened", "05.03.2024 14:07:09");
    null.prefs.SetInt("DailyBonusIndex", 1);
    null.prefs.Save();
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
    EXPECT_EQ(Reminders().size(), 1u);
}

TEST_F(DailyBonusTest, WithEveryItemOwnedTheCheckCountsThemAndGrantsNothing) {
    UnlockElsewhere({0, 1, 2, 3, 4});
    RelaunchAfterHours(100);
    Seconds(3);
    EXPECT_EQ(Index(), 5);
    EXPECT_EQ(Top(), "MainMenu");
    EXPECT_EQ(Reminders().size(), 1u);
}

TEST_F(DailyBonusTest, AfterTheFirstGrantTheOverviewTicksItAlone) {
    RelaunchAfterHours(20);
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
    UnlockElsewhere({0, 4});
    Click("OnDailybonusClicked");
    Frames(1);
    auto* overview = Panel<game::DailyBonusPopup>(GameState::DailyBonusPopup);
    ASSERT_NE(overview, nullptr);
    EXPECT_EQ(overview->GetField("ticked"), nlohmann::json({true, false, false, false, true}));
}

class GiftWheelTest : public DailyBonusTest, public ::testing::WithParamInterface<int> {
protected:
    // The sector item under the pointer: the highest on screen once the wheel rests.
    std::string SectorAtTheTop(const engine::Node& wheelPopup) {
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
};

TEST_P(GiftWheelTest, TheWheelComesToRestOnTheGiftGrantedLastAndNamesIt) {
    const int n = GetParam();
    null.prefs.SetInt("DailyBonusIndex", n);
    Click("OnDailybonusClicked");
    Frames(1);
    Click("OnWheelButtonClicked");
    Frames(2);
    auto* wheel = Panel<game::CongratulationPopUp>(GameState::DailyBonusWheel);
    ASSERT_NE(wheel, nullptr);
    EXPECT_FALSE(wheel->itemTag->node().activeInHierarchy());  // not before the spin ends
    EXPECT_FALSE(wheel->label->node().activeInHierarchy());

    Seconds(3.5);
    const int sector = n >= 1 ? n - 1 : 0;
    EXPECT_EQ(SectorAtTheTop(wheel->node()), "Sector" + std::to_string(sector));
    EXPECT_TRUE(wheel->label->node().activeInHierarchy());
    EXPECT_EQ(wheel->itemTag->node().activeInHierarchy(), n >= 1);
    if (n >= 1) {
        EXPECT_EQ(wheel->itemTag->text, bonus().itemsName[static_cast<std::size_t>(n - 1)]);
    }

    Click("CongratulationCrossButtonClicked");
    Seconds(game::CongratulationPopUp::kCloseSeconds - 0.1);
    EXPECT_EQ(Top(), "DailyBonusWheel");
    Seconds(0.2);
    EXPECT_EQ(Top(), "DailyBonusPopup");
}

// 0: nothing granted yet, so no sector n - 1: it rests on the first and names nothing.
INSTANTIATE_TEST_SUITE_P(Granted, GiftWheelTest, ::testing::Values(0, 1, 3, 5));

// A stored count outside the list (with an unreadable time, no launch check rewrites it) turns
// the wheel no further than its ends, with no arithmetic on the stored number.
TEST_F(GiftWheelTest, AStoredIndexOutsideTheListIsReadAsTheNearerEnd) {
    for (const auto& [stored, sector] : {std::pair{2147483647, 4}, {6, 4}, {-2147483647 - 1, 0}, {-3, 0}}) {
        null.prefs.SetString("GameLastOpened", "not a time");
        null.prefs.SetInt("DailyBonusIndex", stored);
        null.prefs.Save();
        RelaunchAfterHours(1);
        Click("OnDailybonusClicked");
        Frames(1);
        Click("OnWheelButtonClicked");
        Seconds(3.5);
        auto* wheel = Panel<game::CongratulationPopUp>(GameState::DailyBonusWheel);
        ASSERT_NE(wheel, nullptr) << stored;
        EXPECT_EQ(SectorAtTheTop(wheel->node()), "Sector" + std::to_string(sector)) << stored;
        EXPECT_EQ(wheel->itemTag->node().activeInHierarchy(), sector == 4) << stored;
        if (sector == 4) {
            EXPECT_EQ(wheel->itemTag->text, bonus().itemsName[4]);
        }
    }
}

}  // namespace
}  // namespace scenetest
