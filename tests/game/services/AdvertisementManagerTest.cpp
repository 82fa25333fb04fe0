#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/services/PrefsStore.h"
#include "game/core/GameManager.h"
#include "game/navigation/BasePanel.h"
#include "game/navigation/GameNavigationController.h"
#include "game/services/AdvertisementManager.h"
#include "tests/game/GameFixture.h"

namespace gametest {
namespace {

using game::AdvertisementManager;
using game::eAdsCategory;
using game::eAdsLoop;
using game::eAdsNetwork;
using game::GameState;
using Calls = std::vector<std::string>;

class FakeAd final : public game::BasicAdNetwork {
public:
    FakeAd(Calls* calls, std::string name, eAdsNetwork network)
        : calls_(calls), name_(std::move(name)), network_(network) {}
    std::string_view TypeName() const override { return "FakeAd"; }
    bool videoReady = false;

    void InitNetwork() override { calls_->push_back(name_ + ".Init"); }
    void ShowAd() override { calls_->push_back(name_ + ".Show"); }
    void HideAd() override { calls_->push_back(name_ + ".Hide"); }
    bool isAdReady() override { return videoReady; }
    eAdsNetwork GetAdNetworkInfo() override { return network_; }

private:
    // Borrowed from the fixture, not owned; because the adapters share it, one calls.clear() there
    // empties the log for them together.
    Calls* calls_;
    std::string name_;
    eAdsNetwork network_;
};

// Hears the broadcast that clears a pending surprise-box reward.
class SurpriseListener final : public engine::Component {
public:
    std::string_view TypeName() const override { return "SurpriseListener"; }
    int heard = 0;

    template <class D>
    static constexpr void DescribeMethods(D& d) {
        // The string is the name the broadcast is matched by, odd spelling included; with another
        // spelling here, heard would stay 0 and the try-later cases would fail.
        d.Method("ToggleSurprizeBoxClicked", engine::Fn<&SurpriseListener::Toggle>);
    }

protected:
    void Describe(engine::Describer& d) override { DescribeMethods(d); }

private:
    void Toggle() { ++heard; }
};

// The defaults carry meaning in the tables below: {"V1"} alone is a video for INCENTIVIZED with
// priority 0 that is not ready.
struct AdEntry {
    std::string name;
    eAdsLoop showAdAt = eAdsLoop::INCENTIVIZED;
    eAdsCategory category = eAdsCategory::VIDEO;
    int priority = 0;
    bool ready = false;  // a video that can play now, or an interstitial that reported loaded
};

class AdsTest : public GameTest {
protected:
    Calls calls;
    game::GameManager* gm = nullptr;
    game::GameNavigationController* nav = nullptr;
    AdvertisementManager* ads = nullptr;
    SurpriseListener* listener = nullptr;

    // Runs no frame, so a test can still fill the manager's lists and set consent before the
    // manager starts.
    void SetUp() override {
        engine::Node& gmNode = world->CreateNode("GameManager");
        gmNode.tag = "GameManager";
        gm = &gmNode.AddComponent<game::GameManager>();

        // Two live panels are enough to see the try-later pop-up being pushed.
        engine::Node& navNode = world->CreateNode("Navigation");
        navNode.tag = "GameNavigationController";
        nav = &navNode.AddComponent<game::GameNavigationController>();
        nav->mode = game::GameNavigationController::Mode::Objects;
        nav->initialState = GameState::MainMenu;
        // The controller gets pointers to panels that live on world nodes. TryLater is marked as a
        // pop-up, while MainMenu matches initialState and gives the stack something to begin with.
        nav->panels = {&Panel("MainMenu", GameState::MainMenu, false),
                       &Panel("TryLater", GameState::TryLaterVideoPopup, true)};

        listener = &world->CreateNode("SurpriseBox").AddComponent<SurpriseListener>();
        ads = &world->CreateNode("AdsManager").AddComponent<AdvertisementManager>();
    }

    game::BasePanel& Panel(const std::string& name, GameState state, bool popup) {
        auto& panel = world->CreateNode(name).AddComponent<game::BasePanel>();
        panel.state = state;
        panel.isPopup = popup;
        return panel;
    }

    // Creates the adapter on its own node but does not register it; the caller must put its
    // address into one of the manager's lists.
    FakeAd& Ad(const AdEntry& entry, eAdsNetwork network = eAdsNetwork::DEFAULT) {
        auto& ad = world->CreateNode(entry.name).AddComponent<FakeAd>(&calls, entry.name, network);
        ad.configuration.showAdAt = entry.showAdAt;
        ad.configuration.adCategory = entry.category;
        ad.configuration.adPriority = entry.priority;
        // Readiness has two sources: a video is asked through isAdReady, while other categories
        // rely on the flag in their configuration. Setting the wrong one would leave the entry
        // unready.
        if (entry.category == eAdsCategory::VIDEO)
            ad.videoReady = entry.ready;
        else
            ad.configuration.SetAdReady(entry.ready);
        return ad;
    }

    // Appends the entries in table order, lets one frame sort and initialise them, then drops the
    // Init lines so that a test sees only what its own calls cause.
    void StartWith(const std::vector<AdEntry>& interstitials) {
        for (const AdEntry& entry : interstitials) ads->androidInterstitialAndVideoAds.push_back(&Ad(entry));
        Frames(1);
        calls.clear();
    }

    // Counts entries in the whole stack instead of looking at the top, so a pop-up stacked twice
    // gives 2 and fails the cases that expect 1.
    std::size_t TryLaterPushes() const {
        std::size_t n = 0;
        for (GameState s : nav->navigationStack())
            if (s == GameState::TryLaterVideoPopup) ++n;
        return n;
    }
};

// One table row: the list and consent going in, the exact call log and pop-up state coming out.
// The title becomes part of the test's name, so it must be unique and use only letters and digits.
struct DecisionCase {
    std::string title;
    std::vector<AdEntry> list;
    eAdsLoop request = eAdsLoop::INCENTIVIZED;
    bool consent = true;
    Calls shown;
    bool tryLater = false;
};

void PrintTo(const DecisionCase& c, std::ostream* os) {
    *os << c.title;
}

class AdDecisionTest : public AdsTest, public ::testing::WithParamInterface<DecisionCase> {};

TEST_P(AdDecisionTest, ShowsTheFirstSuitableAdAndSendsAMissingVideoToTryLater) {
    const DecisionCase& c = GetParam();
    // Set before the first frame, so start and request both run under the same consent.
    gm->SetAds_Enabled(c.consent);
    StartWith(c.list);
    ads->ShowAd(c.request);
    // Holds in the no-consent row too: the requested loop is recorded even when no ad is shown.
    EXPECT_EQ(ads->adsLoop, c.request);
    EXPECT_EQ(calls, c.shown);
    // The push and the broadcast are checked separately, since either could happen without the
    // other. Two unready videos in one list still give exactly one of each.
    EXPECT_EQ(TryLaterPushes(), c.tryLater ? 1u : 0u);
    EXPECT_EQ(listener->heard, c.tryLater ? 1 : 0);
    if (c.tryLater) {
        EXPECT_EQ(nav->NavigationStackPeek(), GameState::TryLaterVideoPopup);
    }
}

const auto kInterstitial = eAdsCategory::MONETIZATION;

INSTANTIATE_TEST_SUITE_P(
    Cases, AdDecisionTest,
    ::testing::Values(DecisionCase{"EmptyListShowsNothing", {}, eAdsLoop::INCENTIVIZED, true, {}, false},
                      DecisionCase{"NoConsentDoesNothingAtAll", {{"V1"}}, eAdsLoop::INCENTIVIZED, false, {}, false},
                      DecisionCase{"AReadyVideoPlays",
                                   {{"V1", eAdsLoop::INCENTIVIZED, eAdsCategory::VIDEO, 0, true}},
                                   eAdsLoop::INCENTIVIZED,
                                   true,
                                   {"V1.Show"},
                                   false},
                      DecisionCase{"SecondVideoPlaysWhenFirstIsNotReady",
                                   {{"V1"}, {"V2", eAdsLoop::INCENTIVIZED, eAdsCategory::VIDEO, 0, true}},
                                   eAdsLoop::INCENTIVIZED,
                                   true,
                                   {"V2.Show"},
                                   false},
                      DecisionCase{
                          "NoReadyVideoOpensTryLater", {{"V1"}, {"V2"}}, eAdsLoop::INCENTIVIZED, true, {}, true},
                      DecisionCase{"UnreadyVideoThenLoadedInterstitialShowsItAndStillOpensTryLater",
                                   {{"V1"}, {"I1", eAdsLoop::INCENTIVIZED, kInterstitial, 0, true}},
                                   eAdsLoop::INCENTIVIZED,
                                   true,
                                   {"I1.Show"},
                                   true},
                      DecisionCase{"LoadedInterstitialFirstStopsTheWalk",
                                   {{"I1", eAdsLoop::INCENTIVIZED, kInterstitial, 0, true}, {"V1"}},
                                   eAdsLoop::INCENTIVIZED,
                                   true,
                                   {"I1.Show"},
                                   false},
                      DecisionCase{"InterstitialNotLoadedIsSkipped",
                                   {{"I1", eAdsLoop::GAMEOVER, kInterstitial, 0, false}},
                                   eAdsLoop::GAMEOVER,
                                   true,
                                   {},
                                   false},
                      DecisionCase{"EntriesOfOtherLoopsAreSkipped",
                                   {{"V1", eAdsLoop::GAMEOVER}, {"I1", eAdsLoop::MAINMENU, kInterstitial, 0, true}},
                                   eAdsLoop::INCENTIVIZED,
                                   true,
                                   {},
                                   false},
                      DecisionCase{"ReadyVideoEarlierWinsOverEverythingBehindIt",
                                   {{"V1", eAdsLoop::GAMEOVER, eAdsCategory::VIDEO, 0, true},
                                    {"I1", eAdsLoop::GAMEOVER, kInterstitial, 1, true}},
                                   eAdsLoop::GAMEOVER,
                                   true,
                                   {"V1.Show"},
                                   false},
                      DecisionCase{"PriorityDecidesTheOrderOfTheWalk",
                                   {{"V1", eAdsLoop::INCENTIVIZED, eAdsCategory::VIDEO, 2, true},
                                    {"V2", eAdsLoop::INCENTIVIZED, eAdsCategory::VIDEO, 1, true}},
                                   eAdsLoop::INCENTIVIZED,
                                   true,
                                   {"V2.Show"},
                                   false}),
    [](const ::testing::TestParamInfo<DecisionCase>& info) { return info.param.title; });

// The expected names carry the index at which an adapter was added, not its priority: for {3, 1,
// 2} the adapter with priority 1 is A1, so A1.Init comes first.
struct SortCase {
    std::string title;
    std::vector<int> priorities;
    Calls initOrder;
};

void PrintTo(const SortCase& c, std::ostream* os) {
    *os << c.title;
}

class AdSortTest : public AdsTest, public ::testing::WithParamInterface<SortCase> {};

// Fills the list without StartWith, because that helper clears the log and the Init lines are the
// evidence of the sorted order here.
TEST_P(AdSortTest, StartSortsByPriorityKeepingSceneOrderOnTies) {
    const SortCase& c = GetParam();
    for (std::size_t i = 0; i < c.priorities.size(); ++i)
        ads->androidInterstitialAndVideoAds.push_back(
            &Ad({"A" + std::to_string(i), eAdsLoop::GAMEPLAY, kInterstitial, c.priorities[i], false}));
    Frames(1);
    EXPECT_EQ(calls, c.initOrder);  // every interstitial and video adapter is initialised, in list order
}

INSTANTIATE_TEST_SUITE_P(Cases, AdSortTest,
                         ::testing::Values(SortCase{"Empty", {}, {}}, SortCase{"Single", {5}, {"A0.Init"}},
                                           SortCase{"Unsorted", {3, 1, 2}, {"A1.Init", "A2.Init", "A0.Init"}},
                                           SortCase{"TiesKeepSceneOrder", {1, 1, 0}, {"A2.Init", "A0.Init", "A1.Init"}},
                                           SortCase{
                                               "Reversed", {4, 3, 2, 1}, {"A3.Init", "A2.Init", "A1.Init", "A0.Init"}},
                                           SortCase{"Negative", {0, -1}, {"A1.Init", "A0.Init"}}),
                         [](const ::testing::TestParamInfo<SortCase>& info) { return info.param.title; });

TEST_F(AdsTest, AnInterstitialShowsOnlyAfterItsReportAndOncePerReport) {
    // Consent has to be on, or the empty logs below would prove nothing about readiness.
    gm->SetAds_Enabled(true);
    auto& ad = Ad({"I1", eAdsLoop::GAMEOVER, kInterstitial, 0, false}, eAdsNetwork::CHARTBOOST);
    ads->androidInterstitialAndVideoAds.push_back(&ad);
    Frames(1);
    calls.clear();
    ads->ShowAd(eAdsLoop::GAMEOVER);
    EXPECT_TRUE(calls.empty());
    ads->SetInterstitialAdReady(eAdsLoop::GAMEPLAY, eAdsNetwork::CHARTBOOST);  // another loop: ignored
    ads->SetInterstitialAdReady(eAdsLoop::GAMEOVER, eAdsNetwork::ADMOB);       // another network: ignored
    ads->ShowAd(eAdsLoop::GAMEOVER);
    EXPECT_TRUE(calls.empty());
    ads->SetInterstitialAdReady(eAdsLoop::GAMEOVER, eAdsNetwork::CHARTBOOST);
    ads->ShowAd(eAdsLoop::GAMEOVER);
    // The second request finds the flag already used up by the first, so the log holds one Show
    // and AdReady reads false until another report arrives.
    ads->ShowAd(eAdsLoop::GAMEOVER);
    EXPECT_EQ(calls, (Calls{"I1.Show"}));
    EXPECT_FALSE(ad.configuration.AdReady());
}

// Follows a chain of two banners: B1 with priority 1 starts, its failure brings in B2, and the
// failure of B2 has no successor.
TEST_F(AdsTest, BannerMovesToTheNextNetworkOnFailureAndStopsAtTheLast) {
    auto& b1 = Ad({"B1", eAdsLoop::DEFAULT, kInterstitial, 1}, eAdsNetwork::ADMOB);
    auto& b2 = Ad({"B2", eAdsLoop::DEFAULT, kInterstitial, 2}, eAdsNetwork::VUNGLE);
    ads->androidBannerAds = {&b2, &b1};  // sorted at start: B1 first
    Frames(1);
    EXPECT_EQ(calls, (Calls{"B1.Init"}));  // only the first banner starts
    EXPECT_EQ(ads->activeBannerAd, eAdsNetwork::ADMOB);

    calls.clear();
    ads->SetBannerAdFailed(eAdsLoop::DEFAULT, eAdsNetwork::ADMOB);
    EXPECT_TRUE(b1.configuration.AdFailedToLoad());
    EXPECT_EQ(calls, (Calls{"B2.Init"}));
    EXPECT_EQ(ads->activeBannerAd, eAdsNetwork::VUNGLE);

    calls.clear();
    // With nothing behind B2, the active network stays VUNGLE; the list does not wrap round to B1.
    ads->SetBannerAdFailed(eAdsLoop::DEFAULT, eAdsNetwork::VUNGLE);
    ads->SetBannerAdFailed(eAdsLoop::MAINMENU, eAdsNetwork::ADMOB);  // no such entry
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(ads->activeBannerAd, eAdsNetwork::VUNGLE);
}

// Consent is left untouched for the first half, so the ShowBannerAd call leaves no trace and only
// the Hide is logged.
TEST_F(AdsTest, TheBannerShowsOnlyWithConsentButAlwaysHides) {
    auto& b1 = Ad({"B1", eAdsLoop::DEFAULT, kInterstitial}, eAdsNetwork::ADMOB);
    ads->androidBannerAds = {&b1};
    Frames(1);
    calls.clear();
    ads->ShowBannerAd();
    ads->HideBannerAd();
    EXPECT_EQ(calls, (Calls{"B1.Hide"}));
    calls.clear();
    gm->SetAds_Enabled(true);
    ads->ShowBannerAd();
    // Showing with consent hides the banner first and then shows it, so the order of the two lines
    // is part of the check.
    EXPECT_EQ(calls, (Calls{"B1.Hide", "B1.Show"}));
}

TEST_F(AdsTest, EmptyListsDoNothing) {
    // Turns consent on so that the empty lists, not the consent check, are what keeps the calls
    // quiet.
    gm->SetAds_Enabled(true);
    Frames(1);
    ads->ShowBannerAd();
    ads->HideBannerAd();
    ads->ShowAd(eAdsLoop::INCENTIVIZED);
    ads->SetBannerAdFailed(eAdsLoop::DEFAULT, eAdsNetwork::DEFAULT);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(TryLaterPushes(), 0u);
}

TEST_F(AdsTest, TheFirstSessionEndsWhenTheManagerGoesOrTheGameQuits) {
    Frames(1);
    EXPECT_FALSE(ads->firstSessionPlayed());
    EXPECT_EQ(ads->GetField("firstSessionPlayed"), false);
    world->Quit();
    // The fallback -1 tells a key that was never written from a stored 0.
    EXPECT_EQ(null.prefs.GetInt("FirstSessionPlayed", -1), 1);

    ads->SetFirstSessionPlayed(false);
    // Writing 0 first, which happens without a frame, means the 1 read at the end can only come
    // from destroying the manager.
    EXPECT_EQ(null.prefs.GetInt("FirstSessionPlayed", -1), 0);
    ads->node().Destroy();
    Frames(1);
    EXPECT_EQ(null.prefs.GetInt("FirstSessionPlayed", -1), 1);
}

TEST_F(AdsTest, InstanceIsTheRegisteredManager) {
    EXPECT_EQ(AdvertisementManager::Instance(*world), ads);
    // No frame runs before the check, so registration happens on creation, and the newest manager
    // replaces the earlier one.
    auto& other = world->CreateNode("Other").AddComponent<AdvertisementManager>();
    EXPECT_EQ(AdvertisementManager::Instance(*world), &other);  // registers itself when created
}

// The names are display text and differ from the enum spelling, as INCENTIVIZED gives "Incentive";
// the casts make values outside the named ones, which fall back to "Default".
TEST(AdNames, UnknownValuesReadDefault) {
    EXPECT_EQ(AdvertisementManager::GetAdsLoopName(eAdsLoop::DEFAULT), "Default");
    EXPECT_EQ(AdvertisementManager::GetAdsLoopName(eAdsLoop::INCENTIVIZED), "Incentive");
    EXPECT_EQ(AdvertisementManager::GetAdsLoopName(eAdsLoop::GAMEOVER), "Game Over");
    EXPECT_EQ(AdvertisementManager::GetAdTypeName(static_cast<game::eAdsType>(-1)), "Default");
    EXPECT_EQ(AdvertisementManager::GetAdTypeName(game::eAdsType::REWARDEDVIDEO), "RewardedVideo");
    EXPECT_EQ(AdvertisementManager::GetAdNetworkName(eAdsNetwork::ZENTORA), "Zentora");
    EXPECT_EQ(AdvertisementManager::GetAdNetworkName(static_cast<eAdsNetwork>(9)), "Default");
}

}  // namespace
}  // namespace gametest
