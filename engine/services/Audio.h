#pragma once
// The sound device as the engine sees it: voices that play a clip once or in a loop, and one
// master (listener) volume. The SDL backend mixes them; the null backend only records.
#include <cstdint>
#include <memory>

#include "engine/services/Resources.h"

namespace engine {

using VoiceId = std::uint32_t;  // 0 is never a voice

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual VoiceId Play(const std::shared_ptr<const AudioClip>& clip, bool loop, float volume) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual bool IsPlaying(VoiceId voice) const = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    virtual void SetMasterVolume(float volume) = 0;
    virtual float MasterVolume() const = 0;
};

}  // namespace engine
