#include "app/core/DeferredAudio.h"

namespace app {

void DeferredAudio::Attach(engine::AudioBackend* device) {
    if (attached_) return;
    attached_ = true;
    device_ = device;
    if (!device_) return;
    device_->SetMasterVolume(master_);
    for (auto& [id, voice] : voices_) voice.device = device_->Play(voice.clip, voice.loop, voice.volume);
}

engine::VoiceId DeferredAudio::Play(const std::shared_ptr<const engine::AudioClip>& clip, bool loop, float volume) {
    if (!clip) return 0;
    engine::VoiceId id = next_++;
    if (device_) {
        engine::VoiceId real = device_->Play(clip, loop, volume);
        if (real == 0) return 0;
        voices_[id] = Voice{clip, loop, volume, real};
    } else if (loop && !attached_) {
        voices_[id] = Voice{clip, loop, volume, 0};
    }
    return id;
}

void DeferredAudio::Stop(engine::VoiceId voice) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    if (device_ && it->second.device) device_->Stop(it->second.device);
    voices_.erase(it);
}

bool DeferredAudio::IsPlaying(engine::VoiceId voice) const {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return false;
    if (!device_) return true;  // a loop waiting for the device counts as playing
    return device_->IsPlaying(it->second.device);
}

void DeferredAudio::SetVolume(engine::VoiceId voice, float volume) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    it->second.volume = volume;
    if (device_ && it->second.device) device_->SetVolume(it->second.device, volume);
}

void DeferredAudio::SetMasterVolume(float volume) {
    master_ = volume;
    if (device_) device_->SetMasterVolume(volume);
}

}  // namespace app
