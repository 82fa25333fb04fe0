#pragma once
// How one adapter takes part in the ad choice; filled in the scene set-up.
#include "game/services/AdEnums.h"

namespace game {

struct AdNetworkConfiguration {
    eAdsLoop showAdAt = eAdsLoop::DEFAULT;
    eAdsCategory adCategory = eAdsCategory::MONETIZATION;
    eAdsType adType = eAdsType::BANNER;  // for the adapter; the manager does not read it
    int adPriority = 0;                  // the smaller number comes first

    // An interstitial of this adapter has loaded and may be shown once.
    bool AdReady() const { return adReady; }
    void SetAdReady(bool value) { adReady = value; }
    // The banner of this adapter failed to load.
    bool AdFailedToLoad() const { return adFailedToLoad; }
    void SetAdFailedToLoad(bool value) { adFailedToLoad = value; }

private:
    bool adReady = false;
    bool adFailedToLoad = false;
};

}  // namespace game
