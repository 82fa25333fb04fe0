#include "game/rewards/WatchVideoPopup.h"

#include "engine/core/World.h"
#include "engine/services/Translate.h"
#include "engine/ui/Widget.h"
#include "game/menus/MenuCalls.h"
#include "game/rewards/RewardUnlocker.h"
#include "game/services/AdvertisementManager.h"

namespace game {

float WatchVideoPopup::CaptionFactor(std::string_view caption) {
    if (caption == "Dress") return 0.82f;
    if (caption == "Shoe") return 0.35f;
    return 0.7f;
}

void WatchVideoPopup::Start() {
    RewardUnlocker* context = Singleton<RewardUnlocker>::Instance(world());
    if (!context) return;
    if (itemToUnlockTexture) {
        itemToUnlockTexture->SetTexture(context->itemToUnlockTexture);
        itemToUnlockTexture->MakePixelPerfect();
        const float factor = CaptionFactor(context->itemToUnlockText);
        engine::Vec3& scale = itemToUnlockTexture->node().localScale;
        // Depth keeps its scale: a flat picture with a zero depth scale has no inverse transform.
        scale = {scale.x * factor, scale.y * factor, scale.z};
    }
    if (itemToUnloclText) itemToUnloclText->text = engine::Tr(context->itemToUnlockText);
}

void WatchVideoPopup::OnWatchVideoButtonClicked() {
    menus::PlayClick(world());
    // The pop-up closes before the ad is requested, because ShowAd may push the try-later pop-up,
    // and a later PopMenu would then act on that one.
    if (auto* nav = menus::Navigation(world(), kTypeName)) nav->PopMenu();
    if (AdvertisementManager* ads = AdvertisementManager::Instance(world())) {
        ads->ShowAd(eAdsLoop::INCENTIVIZED);
    } else {
        log().Error("WatchVideoPopup: no advertisement manager to ask for a video");
    }
}

void WatchVideoPopup::OnCancelButtonClicked() {
    menus::PlayClick(world());
    // Withdraws the surprise box's pending offer, so that a reward earned elsewhere does not count
    // for it.
    world().Broadcast("ToggleSurprizeBoxClicked");
    if (auto* nav = menus::Navigation(world(), kTypeName)) nav->PopMenu();
}

void WatchVideoPopup::Describe(engine::Describer& d) {
    d.Field("itemToUnlockTexture", itemToUnlockTexture);
    d.Field("itemToUnloclText", itemToUnloclText);
    // What the child sees, for the driver.
    d.fields().emplace("picture", [this] {
        const auto* texture = itemToUnlockTexture ? itemToUnlockTexture->texture().get() : nullptr;
        return texture ? nlohmann::json(texture->path) : nlohmann::json();
    });
    d.fields().emplace("caption",
                       [this] { return itemToUnloclText ? nlohmann::json(itemToUnloclText->text) : nlohmann::json(); });
    DescribeMethods(d);
    BasePanel::Describe(d);
}

}  // namespace game
