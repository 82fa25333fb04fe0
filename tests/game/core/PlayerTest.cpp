/*
 * Starts a Player on the null services and checks what its first frame loads, saves and refills,
 * then its coin arithmetic and its array copy. The start reads the prefs and the clock, so a test
 * that needs an earlier state must write the prefs or advance the clock before it calls
 * StartPlayer. Restart stands between two launches and keeps the saved values.
 */
#include <gtest/gtest.h>

#include "engine/services/Clock.h"
#include "game/core/Player.h"
#include "tests/game/GameFixture.h"

namespace gametest {
namespace {

using game::Player;

class PlayerTest : public GameTest {
protected:
    // The stepped frame runs the player's start, so the returned player has already loaded its
    // score and settled the bonus.
    Player& StartPlayer() {
        Player& p = world->CreateNode("Player").AddComponent<Player>();
        Frames(1);
        return p;
    }
};

TEST_F(PlayerTest, FreshInstallationSavesScoreFlagAndBonus) {
    const std::string now = engine::TimeText(null.clock.Now());
    const int writesBefore = null.prefsPersistence->writes;
    StartPlayer();
    EXPECT_EQ(null.prefs.GetInt("PlayerScore", -1), 0);
    EXPECT_EQ(PrefString("IsPlayerScoreSet"), "True");
    EXPECT_EQ(PrefString("VAOpened"), now);
    EXPECT_EQ(null.prefs.GetInt("VAIndex", -1), 2);
    // Durable at once, not only at quit.
    EXPECT_GT(null.prefsPersistence->writes, writesBefore);
    EXPECT_FALSE(null.prefs.dirty());
}

TEST_F(PlayerTest, ASecondStartLoadsTheSavedScore) {
    StartPlayer().SetPlayerScore(40);
    Restart();
    EXPECT_EQ(StartPlayer().score, 40);
}

struct RefillCase {
    // Fractions are allowed: 23.999 hours is 86396.4 seconds, 3.6 short of a day, and must not
    // refill, while exactly 24 hours must.
    double hoursLater;
    bool refilled;
};

class PlayerRefillTest : public PlayerTest, public ::testing::WithParamInterface<RefillCase> {};

TEST_P(PlayerRefillTest, TheDailyVideoBonusRefillsAfterAWholeDay) {
    const std::string firstOpened = engine::TimeText(null.clock.Now());
    StartPlayer();
    null.prefs.SetInt("VAIndex", 0);  // both bonus videos used up
    Restart();

    // The time has to pass before StartPlayer, because the refill is decided at the start.
    null.clock.Advance(GetParam().hoursLater * 3600);
    const std::string now = engine::TimeText(null.clock.Now());
    StartPlayer();
    if (GetParam().refilled) {
        EXPECT_EQ(PrefString("VAOpened"), now);
        EXPECT_EQ(null.prefs.GetInt("VAIndex", -1), 2);
    } else {
        // Without a refill the old reference time stays, so opening the game in between does not
        // push the next refill further away.
        EXPECT_EQ(PrefString("VAOpened"), firstOpened);
        EXPECT_EQ(null.prefs.GetInt("VAIndex", -1), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Hours, PlayerRefillTest,
                         ::testing::Values(RefillCase{23, false}, RefillCase{23.999, false}, RefillCase{24, true},
                                           RefillCase{25, true}, RefillCase{24 * 3 + 1, true}));

TEST_F(PlayerTest, AnUnreadableReferenceTimeRefillsInsteadOfBlockingTheBonus) {
    // This text cannot be read as a time, so no elapsed hours can be worked out. The player must
    // warn, store the current time and refill.
    null.prefs.SetString("VAOpened", "yesterday-ish");
    null.prefs.SetInt("VAIndex", 0);
    StartPlayer();
    EXPECT_EQ(PrefString("VAOpened"), engine::TimeText(null.clock.Now()));
    EXPECT_EQ(null.prefs.GetInt("VAIndex", -1), 2);
    EXPECT_TRUE(null.log.Contains(engine::LogLevel::Warning, "yesterday-ish"));
}

TEST_F(PlayerTest, DeductingCoinsNeverGoesBelowZero) {
    Player& p = StartPlayer();
    p.SetPlayerScore(10);
    // Asking for 11 of 10 coins is refused whole: the call returns false and takes nothing. Taking
    // exactly 10 is allowed and leaves 0.
    EXPECT_FALSE(p.DeductPlayerCoins(11));
    EXPECT_EQ(p.score, 10);
    EXPECT_EQ(p.GetPlayerScore(), 10);
    EXPECT_TRUE(p.DeductPlayerCoins(10));
    EXPECT_EQ(p.GetPlayerScore(), 0);
    p.UpdatePlayerScore(5);
    EXPECT_EQ(p.GetPlayerScore(), 5);
}

TEST_F(PlayerTest, InitArrayCopiesItemsAndStopsAtTheFirstForeignEntry) {
    Player& p = StartPlayer();
    const game::BaseItem a, b;
    std::vector<const game::BaseItem*> array;
    // The empty entry 1 copies as null and the walk goes on. The string in entry 3 stops it, so
    // the valid item in entry 4 is not copied, yet the array still has the list's length of 5.
    const std::vector<std::any> list = {&a, std::any(), &b, std::string("not an item"), &a};
    p.initArray(&array, &list);
    EXPECT_EQ(array, (std::vector<const game::BaseItem*>{&a, nullptr, &b, nullptr, nullptr}));
    EXPECT_TRUE(null.log.Contains(engine::LogLevel::Error, "entry 3"));

    // A null on either side must be a harmless call that leaves the array as it was.
    p.initArray(nullptr, &list);
    p.initArray(&array, nullptr);
    EXPECT_EQ(array.size(), 5u);
}

}  // namespace
}  // namespace gametest
