#include "platform/null/NullAudioBackend.h"

namespace platform {

engine::VoiceId NullAudioBackend::Play(const std::shared_ptr<const engine::AudioClip>& clip, bool loop, float volume) {
    if (!clip) return 0;
    const engine::VoiceId voice = nextVoice_++;
    playing_[voice] = {clip->path, loop, volume};
    plays_.push_back({voice, clip->path, loop, volume});
    return voice;
}

void NullAudioBackend::Stop(engine::VoiceId voice) {
    // Logged even if the voice has already ended, so repeated stops show up.
    stops_.push_back(voice);
    playing_.erase(voice);
}

bool NullAudioBackend::IsPlaying(engine::VoiceId voice) const {
    return playing_.count(voice) != 0;
}

void NullAudioBackend::SetVolume(engine::VoiceId voice, float volume) {
    const auto it = playing_.find(voice);
    if (it != playing_.end()) it->second.volume = volume;
}

void NullAudioBackend::Finish(engine::VoiceId voice) {
    playing_.erase(voice);
}

void NullAudioBackend::FinishAll() {
    playing_.clear();
}

std::vector<std::string> NullAudioBackend::PlayedPaths() const {
    std::vector<std::string> paths;
    paths.reserve(plays_.size());
    for (const PlayRecord& play : plays_) paths.push_back(play.path);
    return paths;
}

float NullAudioBackend::VoiceVolume(engine::VoiceId voice) const {
    const auto it = playing_.find(voice);
    return it == playing_.end() ? 0.0f : it->second.volume;
}

std::vector<engine::VoiceId> NullAudioBackend::PlayingVoices() const {
    std::vector<engine::VoiceId> voices;
    for (const auto& [voice, state] : playing_) voices.push_back(voice);
    return voices;
}

}  // namespace platform
