#pragma once
// The sound device through SDL2_mixer, mixing in mono (the game's clips are). Each voice is a
// mixer channel (16 to start, more when they are all busy); loops repeat until stopped. Decoded
// clips are kept by file, but for large ones (music), which are let go when their voice stops.
// The master volume is the mixer's own, so voice volumes stay as the game set them.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/services/Audio.h"

struct Mix_Chunk;

namespace engine {
class Logger;
}

namespace platform {

class SdlAudio final : public engine::AudioBackend {
public:
    // Null when there is no audio device; one warning then says the game runs silent, and the
    // caller uses the null backend.
    static std::unique_ptr<SdlAudio> Open(engine::Logger& log);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // 0 (and a warning, once per file) when the clip cannot be decoded or played.
    engine::VoiceId Play(const std::shared_ptr<const engine::AudioClip>& clip, bool loop, float volume) override;
    void Stop(engine::VoiceId voice) override;
    bool IsPlaying(engine::VoiceId voice) const override;
    void SetVolume(engine::VoiceId voice, float volume) override;
    // 0..1, clamped.
    void SetMasterVolume(float volume) override;
    float MasterVolume() const override { return master_; }

    int channelCount() const { return static_cast<int>(voices_.size()); }

private:
    struct Mixer;
    SdlAudio(engine::Logger& log, std::unique_ptr<Mixer> mixer);
    Mix_Chunk* Chunk(const engine::AudioClip& clip);
    int ChannelOf(engine::VoiceId voice) const;
    // Frees the chunk unless a channel still plays it.
    void Release(Mix_Chunk* chunk);
    void ApplyVolume(int channel);

    engine::Logger& log_;
    std::unique_ptr<Mixer> mix_;  // SDL2_mixer's functions, loaded when the device opens
    std::map<std::string, Mix_Chunk*> chunks_;
    std::set<std::string> failed_;
    std::vector<engine::VoiceId> voices_;  // by channel: the voice it plays, or 0
    std::vector<float> volumes_;           // by channel: the voice's own volume
    engine::VoiceId nextVoice_ = 1;
    float master_ = 1.0f;
    bool mixerMaster_ = false;
};

}  // namespace platform
