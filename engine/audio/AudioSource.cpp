#include "engine/audio/AudioSource.h"

#include "engine/core/World.h"

namespace engine {

namespace {
AudioBackend* Backend(const World& world) {
    return world.services().audio;
}
}  // namespace

void AudioSource::SetVolume(float volume) {
    volume_ = volume;
    if (voice_ && Backend(world())) Backend(world())->SetVolume(voice_, mute_ ? 0 : volume_);
}

void AudioSource::SetMute(bool mute) {
    mute_ = mute;
    // Resending the stored volume applies the mute rule in SetVolume: at volume 0.8, muting sends
    // 0 while the voice stays held, and unmuting sends 0.8 again.
    SetVolume(volume_);
}

void AudioSource::Play() {
    AudioBackend* audio = Backend(world());
    if (!audio) return;
    if (voice_) audio->Stop(voice_);
    voice_ = clip ? audio->Play(clip, loop, mute_ ? 0 : volume_) : 0;
}

void AudioSource::Stop() {
    if (AudioBackend* audio = Backend(world()); audio && voice_) audio->Stop(voice_);
    voice_ = 0;
}

bool AudioSource::isPlaying() const {
    AudioBackend* audio = Backend(world());
    return audio && voice_ && audio->IsPlaying(voice_);
}

void AudioSource::PlayOneShot(const std::shared_ptr<const AudioClip>& oneShot, float volumeScale) {
    AudioBackend* audio = Backend(world());
    if (!audio || !oneShot || mute_) return;
    // The returned voice number is not kept, so Stop, mute and later volume changes do not reach a
    // one-shot already started.
    audio->Play(oneShot, false, volume_ * volumeScale);
}

float AudioSource::ListenerVolume(const World& world) {
    AudioBackend* audio = Backend(world);
    return audio ? audio->MasterVolume() : 1.0f;
}

void AudioSource::SetListenerVolume(const World& world, float volume) {
    if (AudioBackend* audio = Backend(world)) audio->SetMasterVolume(volume);
}

void AudioSource::Awake() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
    Stop();
}
void AudioSource::OnDestroy() {
    Stop();
}

void AudioSource::Describe(Describer& d) {
    d.Field("loop", loop);
    d.Field("mute", mute_);
    d.Field("volume", volume_);
    d.Field("playing", voice_);
}

}  // namespace engine
