#pragma once
// The desktop's reward show, played inside the game where a phone plays a rewarded video:
// about 8 s of the girl twirling through the dresses (her picture narrows to nothing and
// widens again, and she comes round in the next dress), with sparkles and music, and a ring
// and a number counting the seconds left. There is no skip: the show's blocker takes every
// touch. The main channel's music is muted while it plays. When the time is up the show
// removes its node and tells its network, which grants the reward; a show destroyed before
// its end (the game quit) grants nothing. Runs on game time, on the frame thread.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/services/Resources.h"

namespace engine {
class AudioSource;
class LabelWidget;
class TextureWidget;
}  // namespace engine

namespace game {

class RewardShowAdNetwork;

class RewardShow final : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "RewardShow";
    std::string_view TypeName() const override { return kTypeName; }

    static constexpr float kSeconds = 8.0f;
    // Each period ends in a twirl; she stands still in her dress for the rest of it.
    static constexpr float kTwirlPeriodSeconds = 1.3f;
    static constexpr float kTwirlSeconds = 0.5f;
    static constexpr float kNarrowest = 0.04f;  // x scale at the middle of a twirl

    float seconds = kSeconds;
    engine::Ref<engine::Node> twirler;              // the girl with her dress, narrowed to twirl
    engine::Ref<engine::TextureWidget> dressLayer;  // shows dresses[dressIndex()]
    std::vector<std::shared_ptr<const engine::Texture>> dresses;
    engine::Ref<engine::TextureWidget> ring;            // radial fill: the share of time left
    engine::Ref<engine::LabelWidget> secondsLeftLabel;  // whole seconds left, rounded up
    engine::Ref<engine::AudioSource> music;
    engine::Ref<RewardShowAdNetwork> network;  // told when the show is over

    float elapsed() const { return elapsed_; }
    float timeLeft() const;
    // How many twirls have turned her so far: the index of the dress she wears, before wrapping.
    int twirls() const;

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void Describe(engine::Describer& d) override;

private:
    void Apply();
    void Finish();
    void RestoreMusic();

    float elapsed_ = 0;
    bool finished_ = false;
    engine::Ref<engine::AudioSource> mutedChannel_;
    bool channelWasMuted_ = false;
};

}  // namespace game
