#include "game/services/AdvertisementManager.h"

#include <charconv>

#include "engine/core/World.h"
#include "engine/services/Log.h"
#include "engine/services/PrefsStore.h"
#include "game/core/GameManager.h"
#include "game/navigation/GameNavigationController.h"

namespace game {
namespace {

// The manager holds its adapters by reference; the scene owns them. An adapter gone since the
// scene was set up is skipped.
void SortByPriority(AdvertisementManager::AdList& list) {
    if (list.size() < 2) return;
    const auto priority = [](const engine::Ref<BasicAdNetwork>& ad) { return ad ? ad->configuration.adPriority : 0; };
    for (std::size_t pass = 0; pass < list.size(); ++pass)
        for (std::size_t j = 0; j + 1 < list.size(); ++j)
            if (priority(list[j + 1]) < priority(list[j])) std::swap(list[j], list[j + 1]);
}

}  // namespace

AdvertisementManager* AdvertisementManager::Instance(engine::World& world) {
    return world.LocateService<AdvertisementManager>();
}

void AdvertisementManager::Awake() {
    world().RegisterService<AdvertisementManager>(*this);
}

void AdvertisementManager::Start() {
    // The working lists are copies, so sorting them leaves the scene's platform lists in their own
    // order.
    switch (platform) {
        case Platform::Android:
            bannerAds = androidBannerAds;
            interstitialAndVideoAds = androidInterstitialAndVideoAds;
            break;
        case Platform::iOS:
            bannerAds = iOSBannerAds;
            interstitialAndVideoAds = iOSInterstitialAndVideoAds;
            break;
        case Platform::Windows:
            bannerAds = windowsBannerAds;
            interstitialAndVideoAds = windowsInterstitialAndVideoAds;
            break;
        case Platform::Desktop:
            bannerAds = desktopBannerAds;
            interstitialAndVideoAds = desktopInterstitialAndVideoAds;
            break;
    }
    SortAdPriorities();
    InitAdNetworks();
}

void AdvertisementManager::OnDestroy() {
    SetFirstSessionPlayed(true);
}

void AdvertisementManager::OnApplicationQuit() {
    SetFirstSessionPlayed(true);
}

bool AdvertisementManager::firstSessionPlayed() const {
    return services().prefs->GetInt(kFirstSessionPlayedKey, 0) != 0;
}

// Sets the preference without saving it; the write to storage is left to a Save made elsewhere.
void AdvertisementManager::SetFirstSessionPlayed(bool value) {
    services().prefs->SetInt(kFirstSessionPlayedKey, value ? 1 : 0);
}

void AdvertisementManager::SortAdPriorities() {
    SortByPriority(bannerAds);
    SortByPriority(interstitialAndVideoAds);
}

void AdvertisementManager::InitAdNetworks() {
    // Only the first banner network starts up here. The later ones wait until SetBannerAdFailed
    // reaches them, whereas the interstitial and video adapters are all initialised at once.
    if (!bannerAds.empty() && bannerAds.front()) {
        bannerAds.front()->InitNetwork();
        activeBannerAd = bannerAds.front()->GetAdNetworkInfo();
    }
    for (const auto& ad : interstitialAndVideoAds)
        if (ad) ad->InitNetwork();
}

bool AdvertisementManager::AdsEnabled() {
    GameManager* gm = Singleton<GameManager>::Instance(world());
    return gm && gm->Ads_Enabled();
}

void AdvertisementManager::ShowAd(eAdsLoop loop) {
    // Must be set before the call below, which takes no argument and filters the adapters by this
    // field.
    adsLoop = loop;
    ShowInterstitialAd();
}

void AdvertisementManager::ShowInterstitialAd() {
    // With ads disabled the request ends silently: no try-later pop-up and no broadcast.
    if (!AdsEnabled()) return;
    bool videoMissing = false;
    for (const auto& ref : interstitialAndVideoAds) {
        BasicAdNetwork* ad = ref.get();
        // Passing over adapters of other loops does not count as a missing video, so a loop
        // without a video adapter never leads to the try-later pop-up.
        if (!ad || ad->configuration.showAdAt != adsLoop) continue;
        if (ad->configuration.adCategory == eAdsCategory::VIDEO) {
            if (ad->isAdReady()) {
                ad->ShowAd();
                return;  // a ready video wins over everything behind it
            }
            // The search goes on after an unready video, since an adapter further down the list
            // may still have something to show.
            videoMissing = true;
            continue;
        }
        if (!ad->configuration.AdReady()) continue;
        ad->ShowAd();
        // The loaded ad is used up by showing it; the adapter is passed over until
        // SetInterstitialAdReady raises the flag again.
        ad->configuration.SetAdReady(false);
        // Leaves the loop but not the method, so a video found missing earlier in the walk still
        // brings up the try-later pop-up.
        break;
    }
    if (!videoMissing) return;
    // No video means no reward, so a waiting surprise box has to drop its offer.
    world().Broadcast("ToggleSurprizeBoxClicked");
    if (GameNavigationController* nav = GameNavigationController::Instance(world())) {
        nav->PushPanel(GameState::TryLaterVideoPopup);
    } else {
        log().Error("AdvertisementManager: no navigation controller for the try-later pop-up");
    }
}

void AdvertisementManager::HideBannerAd() {
    for (const auto& ad : bannerAds) {
        // Banners are matched by network, not by position; if two share a network, the one with
        // the better priority is used.
        if (ad && ad->GetAdNetworkInfo() == activeBannerAd) {
            ad->HideAd();
            return;
        }
    }
}

void AdvertisementManager::ShowBannerAd() {
    if (!AdsEnabled()) return;
    // Hides the active network's banner first, so that each request starts from a hidden one.
    HideBannerAd();
    for (const auto& ad : bannerAds) {
        if (ad && ad->GetAdNetworkInfo() == activeBannerAd) {
            ad->ShowAd();
            return;
        }
    }
}

// Raises the flag that ShowInterstitialAd tests and clears. Loop and network together pick the
// adapter, and only the first match in priority order is marked.
void AdvertisementManager::SetInterstitialAdReady(eAdsLoop loop, eAdsNetwork network) {
    for (const auto& ad : interstitialAndVideoAds) {
        if (ad && ad->configuration.showAdAt == loop && ad->GetAdNetworkInfo() == network) {
            ad->configuration.SetAdReady(true);
            return;
        }
    }
}

// With banners A and B in the list, a failure of A initialises B and makes its network active; a
// failure of B then only marks B. The new banner is not shown from here: the next ShowBannerAd
// finds it through activeBannerAd.
void AdvertisementManager::SetBannerAdFailed(eAdsLoop loop, eAdsNetwork network) {
    for (std::size_t i = 0; i < bannerAds.size(); ++i) {
        BasicAdNetwork* ad = bannerAds[i].get();
        if (!ad || ad->configuration.showAdAt != loop || ad->GetAdNetworkInfo() != network) continue;
        ad->configuration.SetAdFailedToLoad(true);
        // Move on to the next network; after the last one there is no wrap-around or retry.
        if (i + 1 < bannerAds.size() && bannerAds[i + 1]) {
            bannerAds[i + 1]->InitNetwork();
            activeBannerAd = bannerAds[i + 1]->GetAdNetworkInfo();
        }
        return;
    }
}

std::string_view AdvertisementManager::GetAdNetworkName(eAdsNetwork network) {
    switch (network) {
        case eAdsNetwork::ADMOB:
            return "AdMob";
        case eAdsNetwork::CHARTBOOST:
            return "Chartboost";
        case eAdsNetwork::ZENTORA:
            return "Zentora";
        case eAdsNetwork::VUNGLE:
            return "Vungle";
        default:
            return "Default";
    }
}

std::string_view AdvertisementManager::GetAdTypeName(eAdsType type) {
    switch (type) {
        case eAdsType::BANNER:
            return "Banner";
        case eAdsType::INTERSTITIAL:
            return "Interstitial";
        case eAdsType::VIDEO:
            return "Video";
        case eAdsType::REWARDEDVIDEO:
            return "RewardedVideo";
        default:
            return "Default";
    }
}

std::string_view AdvertisementManager::GetAdsLoopName(eAdsLoop loop) {
    switch (loop) {
        case eAdsLoop::MAINMENU:
            return "Main Menu";
        case eAdsLoop::GAMEPLAY:
            return "Game Play";
        case eAdsLoop::GAMEOVER:
            return "Game Over";
        case eAdsLoop::INCENTIVIZED:
            return "Incentive";
        default:
            return "Default";
    }
}

void AdvertisementManager::ShowAdNamed(std::string_view loop) {
    static constexpr std::string_view kLoops[] = {"DEFAULT", "MAINMENU", "GAMEPLAY", "GAMEOVER", "INCENTIVIZED"};
    int value = -1;
    for (int i = 0; i < 5; ++i)
        if (kLoops[i] == loop) value = i;
    if (value < 0) {
        const auto [end, ec] = std::from_chars(loop.data(), loop.data() + loop.size(), value);
        if (ec != std::errc() || end != loop.data() + loop.size()) value = -1;
    }
    if (value < 0 || value > 4) {
        log().Error("AdvertisementManager: ShowAd of unknown loop " + engine::Quoted(loop));
        return;
    }
    ShowAd(static_cast<eAdsLoop>(value));
}

void AdvertisementManager::Describe(engine::Describer& d) {
    d.Field("bannerAdPosition", bannerAdPosition);
    d.Field("androidBannerAds", androidBannerAds);
    d.Field("androidInterstitialAndVideoAds", androidInterstitialAndVideoAds);
    d.Field("iOSBannerAds", iOSBannerAds);
    d.Field("iOSInterstitialAndVideoAds", iOSInterstitialAndVideoAds);
    d.Field("windowsBannerAds", windowsBannerAds);
    d.Field("windowsInterstitialAndVideoAds", windowsInterstitialAndVideoAds);
    d.Field("desktopBannerAds", desktopBannerAds);
    d.Field("desktopInterstitialAndVideoAds", desktopInterstitialAndVideoAds);
    d.Field("platform", platform);
    d.Field("bannerAds", bannerAds);
    d.Field("interstitialAndVideoAds", interstitialAndVideoAds);
    d.Field("adsLoop", adsLoop);
    d.Field("activeBannerAd", activeBannerAd);
    // Read from the preferences at each query, so it follows the stored flag instead of a copy.
    d.fields().emplace("firstSessionPlayed", [this] { return nlohmann::json(firstSessionPlayed()); });
    DescribeMethods(d);
}

}  // namespace game
