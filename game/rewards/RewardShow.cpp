#include "game/rewards/RewardShow.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/ui/Widget.h"
#include "game/menus/SoundManager.h"
#include "game/rewards/RewardShowAdNetwork.h"

namespace game {
namespace {

constexpr float kPi = 3.14159265358979323846f;

// Where in its twirl the show is at `t`: 0..1 while twirling, below 0 while she stands still.
float TwirlProgress(float t) {
    // With a period of 1.3 s and a twirl of 0.5 s, the twirl starts at phase 0.8: t = 2.4 gives
    // phase 1.1 and progress 0.6.
    const float phase = std::fmod(t, RewardShow::kTwirlPeriodSeconds);
    const float start = RewardShow::kTwirlPeriodSeconds - RewardShow::kTwirlSeconds;
    return phase < start ? -1.0f : (phase - start) / RewardShow::kTwirlSeconds;
}

}  // namespace

float RewardShow::timeLeft() const {
    return std::max(0.0f, seconds - elapsed_);
}

int RewardShow::twirls() const {
    // At 2.4 s one period is whole and progress is 0.6, so the count is 2; at 2.7 s two are whole
    // and she stands still, so it stays 2.
    const int whole = static_cast<int>(std::floor(elapsed_ / kTwirlPeriodSeconds));
    // She comes round in the next dress at the middle of a twirl, when she is narrowest.
    return whole + (TwirlProgress(elapsed_) >= 0.5f ? 1 : 0);
}

void RewardShow::Start() {
    if (SoundManager* sound = Singleton<SoundManager>::Instance(world())) {
        if (engine::AudioSource* main = sound->mainChannel()) {
            mutedChannel_ = main;
            // Remembered so that a channel that was already muted stays muted afterwards.
            channelWasMuted_ = main->mute();
            main->SetMute(true);
        }
    }
    if (music) music->Play();
    Apply();
}

void RewardShow::Update() {
    if (finished_) return;
    elapsed_ += world().time().deltaTime;
    if (elapsed_ >= seconds) {
        Finish();
        return;
    }
    Apply();
}

void RewardShow::Apply() {
    if (twirler) {
        const float u = TwirlProgress(elapsed_);
        // The cosine's size runs 1, 0, 1 as u goes 0, 0.5, 1; the floor keeps the x scale from
        // reaching zero.
        const float width = u < 0 ? 1.0f : std::max(kNarrowest, std::abs(std::cos(kPi * u)));
        twirler->localScale.x = width;
    }
    if (dressLayer && !dresses.empty()) {
        const auto index = static_cast<std::size_t>(twirls()) % dresses.size();
        if (dressLayer->texture() != dresses[index]) dressLayer->SetTexture(dresses[index]);
    }
    const float left = timeLeft();
    if (ring) ring->fillAmount = seconds > 0 ? left / seconds : 0;
    if (secondsLeftLabel) secondsLeftLabel->text = std::to_string(static_cast<int>(std::ceil(left)));
}

void RewardShow::Finish() {
    finished_ = true;
    RestoreMusic();
    if (music) music->Stop();
    node().Destroy();
    if (RewardShowAdNetwork* owner = network.get()) owner->OnShowCompleted(*this);
}

void RewardShow::RestoreMusic() {
    if (engine::AudioSource* main = mutedChannel_.get()) main->SetMute(channelWasMuted_);
    // Clearing the reference makes the second call, from OnDestroy after Finish, do nothing.
    mutedChannel_ = nullptr;
}

void RewardShow::OnDestroy() {
    RestoreMusic();
}

void RewardShow::Describe(engine::Describer& d) {
    d.Field("seconds", seconds);
    d.Field("elapsed", elapsed_);
    d.fields().emplace("timeLeft", [this] { return nlohmann::json(timeLeft()); });
    d.fields().emplace("twirls", [this] { return nlohmann::json(twirls()); });
    d.Field("twirler", twirler);
    d.Field("dressLayer", dressLayer);
    d.Field("ring", ring);
    d.Field("secondsLeftLabel", secondsLeftLabel);
    d.Field("network", network);
}

}  // namespace game
