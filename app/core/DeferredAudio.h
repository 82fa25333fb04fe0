#pragma once
// An audio backend that the game can use before the sound device is open. Opening the device
// costs tens of milliseconds, so the window shows its first frame first; loops started until
// then (the menu music) start on the device when it is attached, one-shots are dropped.
#include <map>
#include <memory>

#include "engine/services/Audio.h"

namespace app {

class DeferredAudio final : public engine::AudioBackend {
public:
    // `device` may be null (no sound device): the game then stays silent.
    void Attach(engine::AudioBackend* device);
    bool attached() const { return attached_; }

    engine::VoiceId Play(const std::shared_ptr<const engine::AudioClip>& clip, bool loop, float volume) override;
    void Stop(engine::VoiceId voice) override;
    bool IsPlaying(engine::VoiceId voice) const override;
    void SetVolume(engine::VoiceId voice, float volume) override;
    void SetMasterVolume(float volume) override;
    float MasterVolume() const override { return master_; }

private:
    struct Voice {
        std::shared_ptr<const engine::AudioClip> clip;
        bool loop = false;
        float volume = 1;
        engine::VoiceId device = 0;  // the device's voice once attached
    };
    engine::AudioBackend* device_ = nullptr;
    bool attached_ = false;
    float master_ = 1;
    engine::VoiceId next_ = 1;
    std::map<engine::VoiceId, Voice> voices_;
};

}  // namespace app
