/*
 * Checks what app::DeferredAudio carries over from the time before Attach to the null backend
 * given to it, and what it does when Attach gets no device at all.
 */
#include <gtest/gtest.h>

#include "app/core/DeferredAudio.h"
#include "platform/null/NullAudioBackend.h"

namespace {

std::shared_ptr<const engine::AudioClip> Clip(const char* path) {
    auto clip = std::make_shared<engine::AudioClip>();
    clip->path = path;
    return clip;
}

TEST(DeferredAudio, LoopsStartedBeforeTheDeviceOpensPlayOnItAndOneShotsAreDropped) {
    app::DeferredAudio audio;
    platform::NullAudioBackend device;
    engine::VoiceId music = audio.Play(Clip("Sounds/MenuMusic"), true, 0.6f);
    // The second argument asks for a loop: without it the sound is a one-shot, which is not held
    // for a later device.
    engine::VoiceId click = audio.Play(Clip("Sounds/ButtonClick"), false, 1.0f);
    engine::VoiceId stopped = audio.Play(Clip("Sounds/TapeLoop"), true, 1.0f);
    audio.Stop(stopped);
    audio.SetMasterVolume(0);
    EXPECT_TRUE(audio.IsPlaying(music));
    EXPECT_FALSE(audio.IsPlaying(click));

    // Ids handed out before this call must still work after it, and the volume of 0 set earlier
    // has to reach the device here.
    audio.Attach(&device);
    EXPECT_EQ(device.MasterVolume(), 0.0f);
    EXPECT_TRUE(audio.IsPlaying(music));
    EXPECT_FALSE(audio.IsPlaying(stopped));
    audio.SetMasterVolume(1);
    EXPECT_EQ(device.MasterVolume(), 1.0f);
    audio.Stop(music);
    EXPECT_FALSE(audio.IsPlaying(music));
}

TEST(DeferredAudio, WithNoDeviceTheGameStaysSilentButConsistent) {
    app::DeferredAudio audio;
    audio.Attach(nullptr);
    engine::VoiceId loop = audio.Play(Clip("Sounds/GameMusic"), true, 1.0f);
    // Unlike a loop started before Attach, one started after Attach(nullptr) does not count as
    // playing.
    EXPECT_FALSE(audio.IsPlaying(loop));
    audio.SetMasterVolume(0.5f);
    EXPECT_EQ(audio.MasterVolume(), 0.5f);
    EXPECT_EQ(audio.Play(nullptr, true, 1.0f), 0u);
}

}  // namespace
