// A rewarded unlock from the watch pop-up: the reward show, the grant over the still-open
// screen, the congratulation pop-up's 5 s, fade and close; cancel, no consent and no show.
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/ui/Widget.h"
#include "game/menus/SoundManager.h"
#include "game/rewards/CongratzPopup.h"
#include "game/rewards/RewardShow.h"
#include "game/rewards/RewardShowAdNetwork.h"
#include "game/rewards/WatchVideoPopup.h"
#include "game/services/AdvertisementManager.h"
#include "tests/scene/rewards/RewardsFixture.h"

namespace scenetest {
namespace {

using game::CatalogueItem;
using game::ItemKind;

// One item goes by several strings here: key "5", saved lock "5_Dress6" and picture
// "Congratz/Dresses/5".
const CatalogueItem kDress5{ItemKind::Dress, "5"};

struct CaptionCase {
    const char* caption;
    float factor;
};

class WatchPictureTest : public RewardsTest, public ::testing::WithParamInterface<CaptionCase> {};

TEST_P(WatchPictureTest, TheCaptionChoosesTheScaleOfThePictureAtItsOwnSize) {
    LaunchAgreed();
    // Gives the picture a known size. The widget must keep 320 by 280 while the node's scale alone
    // shrinks it, so "Dress" at 0.82 appears 262.4 wide.
    null.resources.sizes["Congratz/Dresses/5"] = {320, 280};
    context().SetContext(kDress5.Find(gm()), null.resources.LoadTexture("Congratz/Dresses/5"), GetParam().caption);
    nav().PushPanel(GameState::WatchVideoPopUp);
    Frames(1);

    auto* popup = Panel<game::WatchVideoPopup>(GameState::WatchVideoPopUp);
    ASSERT_NE(popup, nullptr);
    const engine::TextureWidget& picture = *popup->itemToUnlockTexture;
    EXPECT_EQ(picture.width(), 320);
    EXPECT_EQ(picture.height(), 280);
    EXPECT_FLOAT_EQ(picture.node().localScale.x, GetParam().factor);
    EXPECT_FLOAT_EQ(picture.node().localScale.y, GetParam().factor);
    EXPECT_EQ(popup->itemToUnloclText->text, GetParam().caption);
}

// The caption is matched whole and by case: "Shoe" gives 0.35, but "Shoes" and "dress" fall
// through to the default of 0.7.
INSTANTIATE_TEST_SUITE_P(Captions, WatchPictureTest,
                         ::testing::Values(CaptionCase{"Dress", 0.82f}, CaptionCase{"Shoe", 0.35f},
                                           CaptionCase{"Shoes", 0.7f}, CaptionCase{"Necklace", 0.7f},
                                           CaptionCase{"Crown", 0.7f}, CaptionCase{"dress", 0.7f},
                                           CaptionCase{"", 0.7f}));

// The picture's own size, the size expected in the pop-up, and the side the aspect lock should
// then follow.
struct FitCase {
    int width, height;
    int fittedWidth, fittedHeight;
    engine::AspectLock lock;
};

class CongratulationFitTest : public RewardsTest, public ::testing::WithParamInterface<FitCase> {};

TEST_P(CongratulationFitTest, ThePictureFitsInto290ByItsLongerSide) {
    LaunchAgreed();
    const FitCase& c = GetParam();
    null.resources.sizes["Congratz/Crowns/7"] = {c.width, c.height};
    // The item may be null, because the pop-up is opened directly and shows just the picture and
    // the caption.
    context().SetContext(nullptr, null.resources.LoadTexture("Congratz/Crowns/7"), "Crown");
    nav().PushPanel(GameState::Congratulations);
    Frames(1);

    auto* popup = Panel<game::CongratzPopup>(GameState::Congratulations);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->imageHolder->width(), c.fittedWidth);
    EXPECT_EQ(popup->imageHolder->height(), c.fittedHeight);
    EXPECT_EQ(popup->imageHolder->keepAspectRatio, c.lock);
    EXPECT_EQ(popup->imageName->text, "Crown");
}

using engine::AspectLock;
INSTANTIATE_TEST_SUITE_P(Sizes, CongratulationFitTest,
                         ::testing::Values(FitCase{400, 300, 290, 218, AspectLock::BasedOnWidth},
                                           FitCase{300, 400, 218, 290, AspectLock::BasedOnHeight},
                                           FitCase{500, 500, 290, 290, AspectLock::BasedOnWidth},
                                           FitCase{100, 600, 48, 290, AspectLock::BasedOnHeight},
                                           FitCase{290, 290, 290, 290, AspectLock::Free},
                                           FitCase{200, 100, 200, 100, AspectLock::Free},
                                           FitCase{100, 290, 100, 290, AspectLock::Free}));

class RewardedUnlockTest : public RewardsTest {
protected:
    void SetUp() override {
        LaunchAgreed();
        // The main menu stands for the item screen the offer came from.
        screen = &nav().CreatedPanel(GameState::MainMenu)->node().AddComponent<RefreshCounter>();
    }
    game::RewardShowAdNetwork& network() { return *world->FindObjectOfType<game::RewardShowAdNetwork>(true); }
    engine::AudioSource& musicChannel() {
        return *game::Singleton<game::SoundManager>::Instance(*world)->mainChannel();
    }
    bool Locked(const CatalogueItem& item) { return item.Find(gm())->isLocked(); }
    RefreshCounter* screen = nullptr;
};

TEST_F(RewardedUnlockTest, AWatchedShowUnlocksSavesAndCongratulatesForFiveSecondsThenFades) {
    Offer(kDress5);
    Click("OnWatchVideoButtonClicked");
    Frames(1);
    // The pop-up has closed and the show plays over the screen, music muted under it.
    EXPECT_EQ(nav().stack, (Names{"GDPRConsentPopup", "MainMenu"}));
    ASSERT_NE(network().show(), nullptr);
    EXPECT_TRUE(musicChannel().mute());

    // The item has to stay locked until the show is over; the first check falls 0.2 s before the
    // end, the next 0.1 s after it.
    Seconds(game::RewardShow::kSeconds - 0.2);
    EXPECT_TRUE(Locked(kDress5));
    EXPECT_EQ(screen->refreshes, 0);
    Seconds(0.3);

    EXPECT_EQ(network().show(), nullptr);
    EXPECT_FALSE(musicChannel().mute());
    EXPECT_FALSE(Locked(kDress5));
    // Read from the saved text, so the grant must have written the store and not just changed the
    // item in memory.
    EXPECT_EQ(SavedString("5_Dress6"), "False");
    EXPECT_EQ(screen->refreshes, 1);
    ASSERT_EQ(nav().stack, (Names{"GDPRConsentPopup", "MainMenu", "Congratulations"}));
    auto* congratz = Panel<game::CongratzPopup>(GameState::Congratulations);
    ASSERT_NE(congratz, nullptr);
    EXPECT_EQ(congratz->imageName->text, "Dress");
    ASSERT_NE(congratz->imageHolder->texture(), nullptr);
    EXPECT_EQ(congratz->imageHolder->texture()->path, "Congratz/Dresses/5");
    EXPECT_FLOAT_EQ(congratz->node().opacity, 1);

    // The pop-up has been open for about 0.1 s already, so this looks shortly before the fade
    // begins. The next 0.7 s lead into the middle of the fade, where the opacity lies between 0
    // and 1, and the last 0.6 s past its end, where the pop-up has closed itself.
    Seconds(game::CongratzPopup::kShowSeconds - 0.2);
    EXPECT_FLOAT_EQ(congratz->node().opacity, 1);
    Seconds(0.7);
    EXPECT_GT(congratz->node().opacity, 0);
    EXPECT_LT(congratz->node().opacity, 1);
    Seconds(0.6);
    EXPECT_EQ(nav().stack, (Names{"GDPRConsentPopup", "MainMenu"}));
}

TEST_F(RewardedUnlockTest, TheShowTakesEveryTouchUntilItEnds) {
    Offer(kDress5);
    Click("OnWatchVideoButtonClicked");
    Seconds(1);
    // Calls the driver directly because the fixture's Click fails the test when a click does not
    // land, and here it must not.
    EXPECT_FALSE(driver->Click("OnPlayButtonClicked")["ok"].get<bool>());
    EXPECT_FALSE(driver->Click("OnDailybonusClicked")["ok"].get<bool>());
    Seconds(game::RewardShow::kSeconds);
    EXPECT_FALSE(Locked(kDress5));
}

TEST_F(RewardedUnlockTest, CancelUnlocksNothingAndAsksForNoShow) {
    Offer(kDress5);
    Click("OnCancelButtonClicked");
    Frames(1);
    EXPECT_EQ(nav().stack, (Names{"GDPRConsentPopup", "MainMenu"}));
    EXPECT_EQ(network().show(), nullptr);
    // Waits longer than a whole show, so a grant that arrived late would still be caught.
    Seconds(game::RewardShow::kSeconds + 1);
    EXPECT_TRUE(Locked(kDress5));
    EXPECT_EQ(screen->refreshes, 0);
    EXPECT_EQ(nav().stack, (Names{"GDPRConsentPopup", "MainMenu"}));
}

TEST_F(RewardedUnlockTest, WithoutConsentWatchOnlyClosesThePopup) {
    // Consent is withdrawn after the launch, since LaunchAgreed itself sets it. Unlike a missing
    // show, missing consent brings up no try-later pop-up.
    gm().SetAds_Enabled(false);
    Offer(kDress5);
    Click("OnWatchVideoButtonClicked");
    Frames(1);
    EXPECT_EQ(nav().stack, (Names{"GDPRConsentPopup", "MainMenu"}));
    EXPECT_EQ(network().show(), nullptr);
    Seconds(game::RewardShow::kSeconds + 1);
    EXPECT_TRUE(Locked(kDress5));
    EXPECT_EQ(nav().stack, (Names{"GDPRConsentPopup", "MainMenu"}));
}

// Uses the base fixture because the scene option must be set before the launch, and
// RewardedUnlockTest already launches in SetUp.
TEST_F(RewardsTest, WithoutTheShowWatchEndsOnTheTryLaterPopupWhichOkCloses) {
    sceneOptions.rewardShow = false;
    LaunchAgreed();
    Offer(kDress5);
    Click("OnWatchVideoButtonClicked");
    Frames(1);
    EXPECT_EQ(nav().stack, (Names{"GDPRConsentPopup", "MainMenu", "TryLaterVideoPopup"}));
    Click("OnOKButtonClicked");
    Frames(1);
    EXPECT_EQ(nav().stack, (Names{"GDPRConsentPopup", "MainMenu"}));
    EXPECT_TRUE(kDress5.Find(gm())->isLocked());
}

TEST_F(RewardedUnlockTest, TheDesktopListsHoldOnlyTheRewardShow) {
    auto* ads = game::AdvertisementManager::Instance(*world);
    ASSERT_NE(ads, nullptr);
    EXPECT_TRUE(ads->bannerAds.empty());
    ASSERT_EQ(ads->interstitialAndVideoAds.size(), 1u);
    EXPECT_EQ(ads->interstitialAndVideoAds.front().get(), &network());
    const game::BasicAdNetwork& video = network();
    EXPECT_EQ(video.configuration.showAdAt, game::eAdsLoop::INCENTIVIZED);
    EXPECT_EQ(video.configuration.adCategory, game::eAdsCategory::VIDEO);
    // Ready whenever consent is given.
    EXPECT_TRUE(network().isAdReady());
    // Readiness follows the consent at the moment of asking, so withdrawing it takes effect
    // without a new launch.
    gm().SetAds_Enabled(false);
    EXPECT_FALSE(network().isAdReady());
}

}  // namespace
}  // namespace scenetest
