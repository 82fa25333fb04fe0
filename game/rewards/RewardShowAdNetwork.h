#pragma once
// The desktop build's rewarded-video adapter: there is no ad network on the desktop, so its
// "video" is the reward show, played inside the game and free of third-party content. It keeps
// the adapter contract: category VIDEO for the loop INCENTIVIZED, ready whenever the player's
// consent is given (and no show is already playing); ShowAd plays the show, and when the show
// has run to its end the reward is granted on the frame thread: RewardUser on each shown
// surprise box (it acts only when the offer was its own), then on the reward unlocker, whose
// save then keeps the box's progress too.
#include <functional>
#include <string_view>

#include "game/rewards/RewardShow.h"
#include "game/services/BasicAdNetwork.h"

namespace engine {
class Node;
class World;
}  // namespace engine

namespace game {

class RewardShowAdNetwork final : public BasicAdNetwork {
public:
    static constexpr std::string_view kTypeName = "RewardShowAdNetwork";
    std::string_view TypeName() const override { return kTypeName; }

    // Builds the show's node tree under `parent` and returns its root, which carries a RewardShow.
    using ShowBuilder = std::function<engine::Node&(engine::World& world, engine::Node& parent)>;

    RewardShowAdNetwork();

    ShowBuilder buildShow;  // set in the scene

    void InitNetwork() override;
    void ShowAd() override;
    bool isVideoAdReady() override { return isAdReady(); }
    bool isAdReady() override;
    eAdsNetwork GetAdNetworkInfo() override { return eAdsNetwork::DEFAULT; }

    // The show playing now, or null.
    RewardShow* show() const { return show_.get(); }
    // Called by the show that ran to its end.
    void OnShowCompleted(RewardShow& show);

protected:
    void Describe(engine::Describer& d) override;

private:
    engine::Ref<RewardShow> show_;
};

}  // namespace game
