#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/services/PrefsStore.h"
#include "game/core/BaseItem.h"
#include "game/core/DataProvider.h"

namespace gametest {
namespace {

using game::BaseItem;
using game::DataProvider;
using game::ItemDictionary;

struct Catalogue {
    ItemDictionary dresses, shoes, necklaces, crowns;
};

// The start-up order of the game manager.
Catalogue Build(engine::PrefsStore& prefs) {
    // Shoes must come before necklaces: with the two swapped, necklace 5 would be the first to
    // write key 5_5 and would store "True".
    Catalogue c;
    c.dresses = DataProvider::GetDressDictionary(prefs);
    c.shoes = DataProvider::GetShoesDictionary(prefs);
    c.necklaces = DataProvider::GetNecklessDictionary(prefs);
    c.crowns = DataProvider::GetCrownsDictionary(prefs);
    return c;
}

// The result follows the map's order, so position i is the i-th item, and true means locked.
std::vector<bool> Locks(const ItemDictionary& map) {
    std::vector<bool> locks;
    for (const auto& entry : map) locks.push_back(entry.item->isLocked());
    return locks;
}

TEST(Catalogue, MapsKeepTheCatalogueOrderAndNames) {
    engine::PrefsStore prefs;
    Catalogue c = Build(prefs);
    EXPECT_EQ(c.dresses.Keys(), (std::vector<std::string>{"0", "1", "2", "3", "4", "5", "6", "7", "8"}));
    // Dress keys count from 0 but names from 1, so key "4" is Dress5 and its lock key joins both
    // as 4_Dress5.
    EXPECT_EQ(c.dresses.Find("4")->itemName, "Dress5");
    EXPECT_EQ(c.dresses.Find("4")->LockKey(), "4_Dress5");
    EXPECT_EQ(c.shoes.size(), 9u);
    EXPECT_EQ(c.necklaces.size(), 8u);
    EXPECT_EQ(c.crowns.Keys().back(), "10");
    EXPECT_EQ(c.crowns.Find("10")->LockKey(), "10_10");
    for (const auto& entry : c.shoes) {
        EXPECT_EQ(entry.item->currencyType, BaseItem::CurrencyType::Default);
        EXPECT_EQ(entry.item->price, 0.0f);
    }
}

TEST(Catalogue, FreshInstallationUnlocksOneToFiveAndWritesEveryLockExplicitly) {
    engine::PrefsStore prefs;
    Catalogue c = Build(prefs);
    const std::vector<bool> fiveFree9 = {false, false, false, false, false, true, true, true, true};
    EXPECT_EQ(Locks(c.dresses), fiveFree9);
    EXPECT_EQ(Locks(c.shoes), fiveFree9);
    // Necklace 5 is marked locked, but shoe 5 already wrote "False" under the shared key 5_5.
    EXPECT_EQ(Locks(c.necklaces), (std::vector<bool>{false, false, false, false, false, true, true, true}));
    EXPECT_EQ(Locks(c.crowns), (std::vector<bool>{false, false, false, false, false, true, true, true, true, true}));
    EXPECT_EQ(prefs.GetString("5_Dress6", ""), "True");
    EXPECT_EQ(prefs.GetString("10_10", ""), "True");
    EXPECT_EQ(prefs.GetString("5_5", ""), "False");
}

TEST(Catalogue, ShoesNecklacesAndCrownsWithOneNumberShareTheirLock) {
    engine::PrefsStore prefs;
    Catalogue c = Build(prefs);
    // This writes "False" under 6_6. The necklace and crown see it without a rebuild because
    // isLocked reads the store.
    c.shoes.Find("6")->SetIsLocked(false);
    EXPECT_FALSE(c.necklaces.Find("6")->isLocked());
    EXPECT_FALSE(c.crowns.Find("6")->isLocked());
    EXPECT_TRUE(c.crowns.Find("7")->isLocked());
    // Dresses have keys of their own.
    EXPECT_TRUE(c.dresses.Find("6")->isLocked());
}

TEST(Catalogue, AnUnlockIsPermanentAndSurvivesARebuild) {
    engine::PrefsStore prefs;
    Catalogue first = Build(prefs);
    first.dresses.Find("7")->SetIsLocked(false);
    first.dresses.Find("7")->SetIsLocked(true);  // never locked again
    EXPECT_FALSE(first.dresses.Find("7")->isLocked());
    EXPECT_EQ(prefs.GetString("7_Dress8", ""), "False");

    Catalogue second = Build(prefs);  // passes "locked" for dress 8 again
    EXPECT_FALSE(second.dresses.Find("7")->isLocked());
}

TEST(Catalogue, OnlyTheExactTextTrueReadsLocked) {
    engine::PrefsStore prefs;
    // The texts are stored before Build, so the constructors find the keys taken and leave them
    // alone. Shoe 8 has no entry and gets its "True" from the build.
    prefs.SetString("6_6", "true");
    prefs.SetString("7_7", "garbage");
    Catalogue c = Build(prefs);
    EXPECT_FALSE(c.shoes.Find("6")->isLocked());
    EXPECT_FALSE(c.shoes.Find("7")->isLocked());
    EXPECT_EQ(prefs.GetString("7_7", ""), "garbage");  // building does not touch it
    EXPECT_TRUE(c.shoes.Find("8")->isLocked());
}

TEST(Catalogue, AnEmptyItemReadsLockedAndTouchesNoStore) {
    BaseItem item;
    // A default-constructed item has no store behind it, so the unlock must return without effect
    // and the item still reads locked.
    item.SetIsLocked(false);
    EXPECT_TRUE(item.isLocked());
}

}  // namespace
}  // namespace gametest
