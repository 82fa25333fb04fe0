#pragma once
// An audio device that only records: what was played, stopped and at what volume. Voices play
// until stopped or until the test finishes them; nothing is ever heard.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/services/Audio.h"

namespace platform {

struct PlayRecord {
    engine::VoiceId voice = 0;
    std::string path;  // the clip's resource path
    bool loop = false;
    float volume = 1;
};

class NullAudioBackend final : public engine::AudioBackend {
public:
    // A null clip plays nothing and gives voice 0.
    engine::VoiceId Play(const std::shared_ptr<const engine::AudioClip>& clip, bool loop, float volume) override;
    void Stop(engine::VoiceId voice) override;
    bool IsPlaying(engine::VoiceId voice) const override;
    void SetVolume(engine::VoiceId voice, float volume) override;
    void SetMasterVolume(float volume) override { masterVolume_ = volume; }
    float MasterVolume() const override { return masterVolume_; }

    // Ends a voice as if its clip had reached its end (a loop never does on its own).
    void Finish(engine::VoiceId voice);
    void FinishAll();

    const std::vector<PlayRecord>& plays() const { return plays_; }
    const std::vector<engine::VoiceId>& stops() const { return stops_; }  // Stop calls, in order
    // Paths of the clips played so far, in order.
    std::vector<std::string> PlayedPaths() const;
    // Volume of a playing voice; none's volume is 0.
    float VoiceVolume(engine::VoiceId voice) const;
    std::vector<engine::VoiceId> PlayingVoices() const;

private:
    struct Voice {
        std::string path;
        bool loop = false;
        float volume = 1;
    };
    std::map<engine::VoiceId, Voice> playing_;
    std::vector<PlayRecord> plays_;
    std::vector<engine::VoiceId> stops_;
    engine::VoiceId nextVoice_ = 1;
    float masterVolume_ = 1;
};

}  // namespace platform
