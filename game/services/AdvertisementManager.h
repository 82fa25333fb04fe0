#pragma once
// Decides which ad is shown and when, over adapters placed in the scene (it never talks to an
// ad service itself). Two working lists, sorted by priority at start: banners, and
// interstitials with videos. A request for a moment of the game (the ads loop) shows the first
// suitable entry; a missing rewarded video sends the player to the try-later pop-up. Nothing is
// shown without the player's consent (GameManager::Ads_Enabled). Empty lists are fine.
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "game/services/AdEnums.h"
#include "game/services/BasicAdNetwork.h"

namespace game {

class AdvertisementManager final : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "AdvertisementManager";
    std::string_view TypeName() const override { return kTypeName; }

    template <class D>
    static constexpr void DescribeMethods(D& d) {
        d.Method("ShowAd", engine::Fn<&AdvertisementManager::ShowAdNamed>);
        d.Method("ShowInterstitialAd", engine::Fn<&AdvertisementManager::ShowInterstitialAd>);
        d.Method("ShowBannerAd", engine::Fn<&AdvertisementManager::ShowBannerAd>);
        d.Method("HideBannerAd", engine::Fn<&AdvertisementManager::HideBannerAd>);
    }

    static constexpr std::string_view kFirstSessionPlayedKey = "FirstSessionPlayed";

    using AdList = std::vector<engine::Ref<BasicAdNetwork>>;
    // The build whose lists become the working lists at start.
    enum class Platform { Android, iOS, Windows, Desktop };

    // The world's registered manager (it registers when it wakes), else the first found.
    static AdvertisementManager* Instance(engine::World& world);

    eBannerAdPosition bannerAdPosition = eBannerAdPosition::BOTTOM;  // for the banner adapters
    AdList androidBannerAds, androidInterstitialAndVideoAds;
    AdList iOSBannerAds, iOSInterstitialAndVideoAds;
    AdList windowsBannerAds, windowsInterstitialAndVideoAds;
    AdList desktopBannerAds, desktopInterstitialAndVideoAds;  // the desktop game's own adapters
    Platform platform = Platform::Android;
    AdList bannerAds, interstitialAndVideoAds;  // the working lists
    eAdsLoop adsLoop = eAdsLoop::DEFAULT;
    eAdsNetwork activeBannerAd = eAdsNetwork::DEFAULT;

    bool firstSessionPlayed() const;
    void SetFirstSessionPlayed(bool value);

    void ShowAd(eAdsLoop loop);
    void ShowInterstitialAd();
    void ShowBannerAd();
    void HideBannerAd();
    // Adapter callbacks.
    void SetInterstitialAdReady(eAdsLoop loop, eAdsNetwork network);
    void SetBannerAdFailed(eAdsLoop loop, eAdsNetwork network);

    // Stable: equal priorities keep their scene order.
    void SortAdPriorities();
    void InitAdNetworks();

    static std::string_view GetAdNetworkName(eAdsNetwork network);
    static std::string_view GetAdTypeName(eAdsType type);
    static std::string_view GetAdsLoopName(eAdsLoop loop);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationQuit() override;
    void Describe(engine::Describer& d) override;

private:
    bool AdsEnabled();
    void ShowAdNamed(std::string_view loop);
};

}  // namespace game
