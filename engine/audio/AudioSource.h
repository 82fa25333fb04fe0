#pragma once
// A sound player on a node: one clip at a time on its own voice (looping or not), plus one-shot
// clips mixed over it. The global listener volume is the audio backend's master volume.
#include <memory>

#include "engine/core/Component.h"
#include "engine/services/Audio.h"

namespace engine {

class AudioSource final : public Component {
public:
    std::string_view TypeName() const override { return "AudioSource"; }

    std::shared_ptr<const AudioClip> clip;
    bool loop = false;
    bool mute() const { return mute_; }
    void SetMute(bool mute);
    bool playOnAwake = false;
    float volume() const { return volume_; }
    void SetVolume(float volume);

    void Play();
    void Stop();
    bool isPlaying() const;
    void PlayOneShot(const std::shared_ptr<const AudioClip>& clip, float volumeScale = 1.0f);

    static float ListenerVolume(const World& world);
    static void SetListenerVolume(const World& world, float volume);

protected:
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Describe(Describer& d) override;

private:
    float volume_ = 1;
    bool mute_ = false;
    VoiceId voice_ = 0;
};

}  // namespace engine
