#include "game/rewards/RewardShowAdNetwork.h"

#include "engine/core/World.h"
#include "engine/services/Log.h"
#include "game/core/GameManager.h"
#include "game/rewards/RewardShow.h"
#include "game/rewards/RewardUnlocker.h"
#include "game/rewards/SurprizeBox.h"

namespace game {

RewardShowAdNetwork::RewardShowAdNetwork() {
    configuration.showAdAt = eAdsLoop::INCENTIVIZED;
    configuration.adCategory = eAdsCategory::VIDEO;
    configuration.adType = eAdsType::REWARDEDVIDEO;
}

void RewardShowAdNetwork::InitNetwork() {
    // Nothing to load: the show is made of the game's own pictures.
    if (!buildShow) log().Log("RewardShowAdNetwork: no reward show in this run; rewarded videos are never ready");
}

bool RewardShowAdNetwork::isAdReady() {
    if (!buildShow || show_) return false;
    GameManager* gm = Singleton<GameManager>::Instance(world());
    return gm && gm->Ads_Enabled();
}

void RewardShowAdNetwork::ShowAd() {
    if (!buildShow || show_) return;
    engine::Node* camera = world().FindWithTag("Camera");
    if (!camera) {
        log().Error("RewardShowAdNetwork: no node tagged Camera to hold the reward show");
        return;
    }
    // Fields are filled before the show's components wake, as for a panel copy.
    engine::World::ConstructionScope scope(world());
    engine::Node& root = buildShow(world(), *camera);
    auto* show = root.GetComponent<RewardShow>();
    if (!show) {
        log().Error("RewardShowAdNetwork: the reward show's root has no RewardShow");
        root.Destroy();
        return;
    }
    show->network = this;
    show_ = show;
}

void RewardShowAdNetwork::OnShowCompleted(RewardShow& show) {
    if (show_.get() != &show) return;
    show_ = nullptr;
    // The box first: it only records its progress, which the unlocker's save then keeps.
    for (SurprizeBox* box : world().FindObjectsOfType<SurprizeBox>()) box->RewardUser();
    if (RewardUnlocker* unlocker = Singleton<RewardUnlocker>::Instance(world())) unlocker->RewardUser();
}

void RewardShowAdNetwork::Describe(engine::Describer& d) {
    BasicAdNetwork::Describe(d);
    d.fields().emplace("showing", [this] { return nlohmann::json(show_.get() != nullptr); });
}

}  // namespace game
