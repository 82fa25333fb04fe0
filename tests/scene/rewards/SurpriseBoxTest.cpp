// The surprise box on the screens that carry it: when it shows and goes, how it calls while up
// and where a tap catches it, what it offers, where "SBOX_ITEMS" stands after a start, a
// completed show, a cancel or no show, and its list.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <tuple>

#include "engine/input/Input.h"
#include "engine/ui/Widget.h"
#include "game/core/BaseItem.h"
#include "game/rewards/DailyBonusBrenvo.h"
#include "game/rewards/RewardShow.h"
#include "game/rewards/SurprizeBox.h"
#include "game/services/AdvertisementManager.h"
#include "scene/Frame.h"
#include "scene/rewards/RewardScreens.h"
#include "tests/scene/rewards/RewardsFixture.h"

namespace scenetest {
namespace {

using game::CatalogueItem;
using game::ItemKind;
using game::SurprizeBox;

class SurpriseBoxTest : public RewardsTest {
protected:
    // An item screen (the measurement screen unless told), in the first session unless told.
    void OpenScreen(bool firstSessionPlayed = false, GameState screen = GameState::SelectionScene) {
        // Written before the launch, so that the session already counts as a later one when the
        // screen and its box are built.
        if (firstSessionPlayed) null.prefs.SetInt(game::AdvertisementManager::kFirstSessionPlayedKey, 1);
        LaunchAgreed();
        nav().PushPanel(screen);
        Frames(1);
        ASSERT_NE(world->FindObjectOfType<SurprizeBox>(true), nullptr);
    }
    // Passing true lets the search find the box while its node is inactive, which it is before its
    // wait ends and after it has gone.
    SurprizeBox& box() { return *world->FindObjectOfType<SurprizeBox>(true); }
    bool Shown() { return box().node().activeInHierarchy(); }
    // Gives -1 if the box never stored its place, which keeps that apart from standing at the
    // first item.
    int Stored() { return null.prefs.GetInt(SurprizeBox::kItemsKey, -1); }
    void TapTheBox() {
        // Waits by the first session's delay, so it suits screens opened without
        // firstSessionPlayed. An assertion that fails here ends just this helper; the calling test
        // goes on.
        Seconds(SurprizeBox::kFirstSessionDelaySeconds + 0.1);
        ASSERT_TRUE(Shown());
        Click("OnSurprizeBoxClicked");
        Frames(1);
        ASSERT_EQ(nav().stack.back(), "WatchVideoPopUp");
    }
};

// Every screen where a child picks items carries the box, and so does the long gameplay panel, in
// a first session and in a later one.
class SurpriseBoxTimingTest : public SurpriseBoxTest,
                              public ::testing::WithParamInterface<std::tuple<GameState, bool>> {};

TEST_P(SurpriseBoxTimingTest, ItShowsAfterItsWaitStays20SecondsAndShrinksAwayInOne) {
    const auto [screen, later] = GetParam();
    OpenScreen(later, screen);
    const double wait = later ? SurprizeBox::kLaterSessionDelaySeconds : SurprizeBox::kFirstSessionDelaySeconds;
    // The checks run along one timeline counted from the moment the box appears: 0.1 s before it,
    // 0.1 s after it, 0.1 s before the shrinking starts at full scale, 0.1 s before the shrinking
    // ends, and 0.3 s after that.
    Seconds(wait - 0.1);
    EXPECT_FALSE(Shown());
    Seconds(0.2);
    EXPECT_TRUE(Shown());
    Seconds(SurprizeBox::kShownSeconds - 0.2);
    EXPECT_TRUE(Shown());
    EXPECT_FLOAT_EQ(box().node().localScale.x, 1);
    Seconds(SurprizeBox::kShrinkSeconds);
    EXPECT_TRUE(Shown());
    EXPECT_LT(box().node().localScale.x, 0.9f);  // shrinking away
    Seconds(0.4);
    EXPECT_FALSE(Shown());
    EXPECT_TRUE(box().surprizeBoxUsed());
    Seconds(60);
    EXPECT_FALSE(Shown());  // once only
}

INSTANTIATE_TEST_SUITE_P(Screens, SurpriseBoxTimingTest,
                         ::testing::Combine(::testing::Values(GameState::SelectionScene, GameState::DressSelection,
                                                              GameState::GamePlayPanel, GameState::DressupPanel),
                                            ::testing::Values(false, true)),
                         [](const auto& info) {
                             return game::GameStateName(std::get<0>(info.param)) +
                                    (std::get<1>(info.param) ? "LaterSession" : "FirstSession");
                         });

TEST_F(SurpriseBoxTest, WhileUpItCallsEveryFewSecondsAndKeepsQuietUnderItsOffer) {
    OpenScreen();
    const auto calls = [&] {
        const std::vector<std::string> played = null.audio.PlayedPaths();
        return std::count(played.begin(), played.end(), "Sounds/SurpriseCall");
    };
    Seconds(SurprizeBox::kFirstSessionDelaySeconds - 0.1);
    EXPECT_EQ(calls(), 0);
    Seconds(0.2);
    ASSERT_TRUE(Shown());
    EXPECT_EQ(calls(), 1) << "it calls as it comes";
    Seconds(SurprizeBox::kCallEverySeconds);
    EXPECT_EQ(calls(), 2);
    // It rocks and its glow breathes while it is up.
    const engine::Node* look = box().node().Find("Bob/Look");
    ASSERT_NE(look, nullptr);
    float least = 180, most = -180;
    for (int frame = 0; frame < 60; ++frame) {
        Frames(1);
        float z = look->localEulerAngles().z;
        if (z > 180) z -= 360;
        least = std::min(least, z);
        most = std::max(most, z);
    }
    EXPECT_GT(most - least, 10.0f) << "it rocks from " << least << " to " << most << " degrees";
    EXPECT_TRUE(box().node().Find("Glow")->activeInHierarchy());

    Click("OnSurprizeBoxClicked");
    Frames(1);
    ASSERT_EQ(nav().stack.back(), "WatchVideoPopUp");
    Seconds(SurprizeBox::kCallEverySeconds * 2);
    EXPECT_EQ(calls(), 2) << "quiet under its offer";
    Click("OnCancelButtonClicked");
    Seconds(SurprizeBox::kCallEverySeconds);
    EXPECT_EQ(calls(), 3);
    // Shrinking and gone, it calls no more.
    Seconds(SurprizeBox::kShownSeconds);
    const auto last = calls();
    Seconds(SurprizeBox::kCallEverySeconds * 2);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(calls(), last);
}

// A finger anywhere on the box as it is drawn opens it: its middle, the corners of its picture
// at the top of its bob, and its caption under it (design pixels from the box's centre).
class TapOnTheBoxTest : public SurpriseBoxTest, public ::testing::WithParamInterface<engine::Vec2> {};

TEST_P(TapOnTheBoxTest, ATapAnywhereOnItOpensIt) {
    OpenScreen();
    Seconds(SurprizeBox::kFirstSessionDelaySeconds + SurprizeBox::kShrinkSeconds + 0.2);
    ASSERT_TRUE(Shown());
    const engine::Vec3 at = box().node().position() + scene::Px(GetParam().x, GetParam().y);
    const engine::Vec2 screen = world->viewport.WorldToScreen({at.x, at.y});
    world->input().PointerDown(screen);
    Frames(2);
    world->input().PointerUp(screen);
    Frames(2);
    EXPECT_EQ(nav().stack.back(), "WatchVideoPopUp");
    EXPECT_TRUE(box().surprizeBoxClick());
}

INSTANTIATE_TEST_SUITE_P(Points, TapOnTheBoxTest,
                         ::testing::Values(engine::Vec2{0, 0}, engine::Vec2{-105, -118}, engine::Vec2{105, -118},
                                           engine::Vec2{-105, 105}, engine::Vec2{0, 140}, engine::Vec2{-120, 135},
                                           engine::Vec2{120, 135}));

TEST_F(SurpriseBoxTest, ATapOffersTheNextLockedItemAndACompletedShowRetiresTheBoxAtOnce) {
    OpenScreen();
    TapTheBox();
    const game::RewardUnlocker& offer = context();
    ASSERT_NE(offer.itemToUnlock, nullptr);
    EXPECT_EQ(offer.itemToUnlock->LockKey(), "5_Dress6");
    EXPECT_EQ(offer.itemToUnlockText, "Dress");
    EXPECT_EQ(offer.itemToUnlockTexture->path, "Congratz/Dresses/5");
    EXPECT_EQ(Stored(), 0);

    const int calls = box().calls();
    Click("OnWatchVideoButtonClicked");
    Seconds(game::RewardShow::kSeconds - 0.1);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(box().calls(), calls) << "quiet under the show";
    Seconds(0.15);
    ASSERT_EQ(nav().stack.back(), "Congratulations");
    EXPECT_FALSE(Shown());
    EXPECT_FLOAT_EQ(box().node().localScale.x, 1);  // hidden, not shrunk away
    EXPECT_TRUE(box().surprizeBoxUsed());
    EXPECT_EQ(Stored(), 1);
    EXPECT_EQ(SavedInt(SurprizeBox::kItemsKey), 1);
    EXPECT_EQ(SavedString("5_Dress6"), "False");
}

class UnwatchedOfferTest : public SurpriseBoxTest, public ::testing::WithParamInterface<bool> {};

TEST_P(UnwatchedOfferTest, AnOfferNotWatchedLeavesTheBoxAtTheOfferedItem) {
    const bool cancel = GetParam();
    // Has to precede OpenScreen, which launches the scene with these options.
    sceneOptions.rewardShow = cancel;  // without the show, watch ends on "try later"
    OpenScreen();
    TapTheBox();
    if (cancel) {
        Click("OnCancelButtonClicked");
    } else {
        Click("OnWatchVideoButtonClicked");
        Frames(1);
        ASSERT_EQ(nav().stack.back(), "TryLaterVideoPopup");
        Click("OnOKButtonClicked");
    }
    Frames(1);
    // The box no longer counts a click as pending, so a later reward from somewhere else is not
    // taken for its own offer.
    EXPECT_FALSE(box().surprizeBoxClick());
    EXPECT_EQ(Stored(), 0);
    EXPECT_TRUE(Shown());

    // A reward the box did not offer leaves its place alone.
    context().SetContext(gm().crownsDictionary.Find("7"), nullptr, "Crown");
    // Grants directly, without a pop-up or a show, an item the box never offered.
    context().RewardUser();
    EXPECT_EQ(Stored(), 0);
    EXPECT_TRUE(Shown());
}

INSTANTIATE_TEST_SUITE_P(Ways, UnwatchedOfferTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Cancel" : "NoShow"; });

// The stored index, the list positions opened by other means, the index expected after the start,
// and whether the box will appear. With 1 stored and 0 to 2 open, the box passes 1 and 2 and stops
// at 3. With 3 stored and 3 open it ends at 4, past the last offer, and stays hidden. An index
// beyond the end is kept as it is, while -4 becomes 0.
struct StoredPlace {
    int stored;
    std::vector<std::size_t> unlockedElsewhere;  // list positions
    int after;
    bool shows;
};

class StoredPlaceTest : public SurpriseBoxTest, public ::testing::WithParamInterface<StoredPlace> {};

TEST_P(StoredPlaceTest, AtStartTheBoxMovesPastUnlockedItemsAndStoresWhereItStands) {
    LaunchAgreed();
    const std::vector<CatalogueItem>& list = scene::SurpriseBoxOffers();
    // Locks and index are set before the screen is pushed, because the box settles its place when
    // it starts.
    for (std::size_t p : GetParam().unlockedElsewhere) list.at(p).Find(gm())->SetIsLocked(false);
    null.prefs.SetInt(SurprizeBox::kItemsKey, GetParam().stored);
    nav().PushPanel(GameState::SelectionScene);
    Frames(1);

    EXPECT_EQ(Stored(), GetParam().after);
    EXPECT_EQ(SavedInt(SurprizeBox::kItemsKey), GetParam().after);
    // The delayed call that shows the box is scheduled only when an offer is left; the wait below
    // confirms what then appears.
    EXPECT_EQ(box().IsInvoking<&SurprizeBox::TurnOnIcon>(), GetParam().shows);
    Seconds(SurprizeBox::kFirstSessionDelaySeconds + 1);
    EXPECT_EQ(Shown(), GetParam().shows);
}

INSTANTIATE_TEST_SUITE_P(Places, StoredPlaceTest,
                         ::testing::Values(StoredPlace{0, {}, 0, true}, StoredPlace{0, {0, 1}, 2, true},
                                           StoredPlace{1, {0, 1, 2}, 3, true}, StoredPlace{3, {3}, 4, false},
                                           StoredPlace{4, {}, 4, false}, StoredPlace{12, {}, 12, false},
                                           StoredPlace{-4, {}, 0, true}));

// Shoes, necklaces and crowns of one number share a lock: what opens one opens all three.
TEST_F(SurpriseBoxTest, ItsListIsTheLocksTheDailyBonusDoesNotOpenInCatalogueOrder) {
    OpenScreen();  // a fresh installation: the catalogue's own locks
    std::vector<CatalogueItem> expected;
    std::set<std::string> locks;  // those of the bonus, then those already listed
    // Seeding the set with the bonus locks makes the insert below refuse those items, just as it
    // refuses a lock already listed.
    for (const CatalogueItem& bonus : game::DailyBonusBrenvo::BonusItems()) locks.insert(bonus.Find(gm())->LockKey());
    // The order matters: of several items sharing one lock, the first kind reached represents it,
    // so shoes stand in for the necklace and crown of their number.
    const std::pair<ItemKind, const game::ItemDictionary*> kinds[] = {
        {ItemKind::Dress, &gm().dressDictionary},
        {ItemKind::Shoes, &gm().shoesDictionary},
        {ItemKind::Necklace, &gm().necklessDictionary},
        {ItemKind::Crown, &gm().crownsDictionary},
    };
    for (const auto& [kind, map] : kinds)
        for (const auto& entry : *map)
            if (entry.item->isLocked() && locks.insert(entry.item->LockKey()).second)
                expected.push_back({kind, entry.key});

    EXPECT_EQ(box().items, expected);
    // The texts and textures run parallel to the items, so their sizes are asserted before the
    // loop indexes them.
    ASSERT_EQ(box().categoriesText.size(), expected.size());
    ASSERT_EQ(box().categoriesTextures.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(box().categoriesText[i], expected[i].Caption());
        EXPECT_EQ(box().categoriesTextures[i]->path, expected[i].CongratzPath());
    }
}

}  // namespace
}  // namespace scenetest
