#include "game/sewing/GamePlay.h"

#include <algorithm>
#include <string>

#include "engine/services/Log.h"
#include "engine/ui/Widget.h"
#include "game/core/GameManager.h"
#include "game/services/AdvertisementManager.h"
#include "game/sewing/DressTint.h"

namespace game {

void GamePlay::Start() {
    if (AdvertisementManager* ads = AdvertisementManager::Instance(world())) ads->ShowBannerAd();
    GameManager* gm = Singleton<GameManager>::Instance(world());
    // Without a manager there is neither a dress index nor a counter to reset, so the cloth keeps
    // its colour too.
    if (!gm) return;
    TintCloths(gm->dressSelectionIndex);
    gm->pinsCounter = 0;
    gm->isLeftPins = 0;
    gm->isTopPins = 0;
    gm->isRightPins = 0;
    gm->isBottomPins = 0;
    gm->shoesIndex.clear();
    gm->necklessIndex.clear();
    gm->crownIndex.clear();
}

void GamePlay::TintCloths(int dress) {
    if (dress < 0 || dress >= static_cast<int>(clothColor.size())) {
        log().Warning("GamePlay: no cloth colour for dress " + std::to_string(dress) + "; the cloth stays plain");
        return;
    }
    const engine::Color tint = clothColor[static_cast<std::size_t>(dress)];
    const std::vector<engine::Ref<engine::TextureWidget>> tinted(
        cloths.begin(), cloths.begin() + static_cast<std::ptrdiff_t>(std::min(kTintedCloths, cloths.size())));
    DressCloths(*this, tinted, tint);
}

void GamePlay::Describe(engine::Describer& d) {
    d.Field("clothColor", clothColor);
    d.Field("cloths", cloths);
    BasePanel::Describe(d);
}

}  // namespace game
