#include "game/sewing/StitchingPanel.h"

#include "engine/ui/Widget.h"
#include "game/services/AdvertisementManager.h"
#include "game/services/GoogleAnalytics.h"
#include "game/sewing/DressTint.h"

namespace game {

void StitchingPanel::Start() {
    if (AdvertisementManager* ads = AdvertisementManager::Instance(world())) ads->ShowBannerAd();
    if (const engine::Color* colour = ColourOfChosenDress(*this, clothColor)) {
        // The cloth takes her fabric; the thread on the spool the fabric's colour.
        if (!objectsOnScreen.empty()) DressCloths(*this, {objectsOnScreen.front()}, *colour);
        if (objectsOnScreen.size() > 1)
            Tint({objectsOnScreen.begin() + 1, objectsOnScreen.end()}, ThreadColour(*this, *colour));
    }
    GoogleAnalytics::LogScreenView(world(), kScreenName);
}

void StitchingPanel::Describe(engine::Describer& d) {
    d.Field("objectsOnScreen", objectsOnScreen);
    d.Field("clothColor", clothColor);
    BasePanel::Describe(d);
}

}  // namespace game
