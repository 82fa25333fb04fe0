#pragma once
// Base of every ad-network adapter. An adapter starts its network and loads in InitNetwork,
// shows or hides its ad, answers isAdReady for videos, names its network, and reports to the
// AdvertisementManager on the frame thread: SetInterstitialAdReady when an interstitial has
// loaded, SetBannerAdFailed when its banner failed. The base does nothing and is never ready.
#include <string_view>

#include "engine/core/Component.h"
#include "game/services/AdNetworkConfiguration.h"

namespace game {

class BasicAdNetwork : public engine::Component {
public:
    std::string_view TypeName() const override { return "BasicAdNetwork"; }

    AdNetworkConfiguration configuration;

    virtual void InitNetwork() {}
    virtual void ShowAd() {}
    virtual void HideAd() {}
    virtual bool isVideoAdReady() { return false; }
    virtual bool isInterstitialAdReady() { return false; }
    virtual bool isAdReady() { return false; }
    virtual eAdsNetwork GetAdNetworkInfo() { return eAdsNetwork::DEFAULT; }

protected:
    void Describe(engine::Describer& d) override;
};

}  // namespace game
