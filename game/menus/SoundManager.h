#pragma once
// The game's one audio service, through two channels: the main channel (the audio source on
// this node) plays the background music with one-shot effects mixed over it; the in-game loop
// channel plays the looping sound of the tool in use, one at a time. A missing clip plays
// nothing. Reached as Singleton<SoundManager>::Instance(world).
#include <memory>
#include <string_view>

#include "engine/audio/AudioSource.h"
#include "game/core/Singleton.h"

namespace game {

class SoundManager final : public Singleton<SoundManager> {
public:
    static constexpr std::string_view kTypeName = "SoundManager";
    std::string_view TypeName() const override { return kTypeName; }

    static constexpr void DescribeMethods(engine::MethodList d) {
        d.Method<&SoundManager::PlayButtonClickSound>("PlayButtonClickSound");
        d.Method<&SoundManager::PlayButton2Sound>("PlayButton2Sound");
        d.Method<&SoundManager::PlayGameOverSound>("PlayGameOverSound");
        d.Method<&SoundManager::PlayFinalSound>("PlayFinalSound");
        d.Method<&SoundManager::PlayCameraSound>("PlayCameraSound");
        d.Method<&SoundManager::PlayDailyBonusSound>("PlayDailyBonusSound");
        d.Method<&SoundManager::PlayTapeSound>("PlayTapeSound");
        d.Method<&SoundManager::PlayChalkSound>("PlayChalkSound");
        d.Method<&SoundManager::PlayScissorSound>("PlayScissorSound");
        d.Method<&SoundManager::PlaySpraySound>("PlaySpraySound");
        d.Method<&SoundManager::PlayIroningSound>("PlayIroningSound");
        d.Method<&SoundManager::PlaySweingSound>("PlaySweingSound");
        d.Method<&SoundManager::StopInGameLoop>("StopInGameLoop");
        d.Method<&SoundManager::PlayMenuBackgroundSound>("PlayMenuBackgroundSound");
        d.Method<&SoundManager::PlayBackgroundSound>("PlayBackgroundSound");
        d.Method<&SoundManager::PlayEndGameSound>("PlayEndGameSound");
        d.Method<&SoundManager::PlayMuteSound>("PlayMuteSound");
        d.Method<&SoundManager::PlayUnMuteSound>("PlayUnMuteSound");
    }

    using Clip = std::shared_ptr<const engine::AudioClip>;

    engine::Ref<engine::AudioSource> inGameLoopAudioSource;
    bool isMultipleSounds = false;  // true: menu music at start, false: game music
    bool isSound = true;

    Clip buttonClickSound;
    Clip button2ClickSound;
    Clip gameOverSound;
    Clip finalSound;
    Clip cameraSound;
    Clip dailyBonusSound;
    Clip measuringTapeSound;
    Clip spraySound;
    Clip ironingSound;
    Clip chalkSound;
    Clip scissorSound;
    Clip sweingSound;
    Clip menuBGSound;
    Clip gameBGSound;
    Clip endGameBGSound;

    // One-shot effects on the main channel; the music goes on.
    void PlayButtonClickSound();
    void PlayButton2Sound();
    void PlayGameOverSound();
    void PlayFinalSound();
    void PlayCameraSound();
    void PlayDailyBonusSound();

    // Tool sounds: stop the loop channel, then start it with the tool's clip (if set).
    void PlayTapeSound();
    void PlayChalkSound();
    void PlayScissorSound();
    void PlaySpraySound();
    void PlayIroningSound();
    void PlaySweingSound();
    void StopInGameLoop();

    // Only make the clip the main channel's; playback is neither started nor restarted.
    void PlayMenuBackgroundSound();
    void PlayBackgroundSound();
    void PlayEndGameSound();

    // Mute of the main channel only; the loop channel is not touched.
    void PlayMuteSound();
    void PlayUnMuteSound();

    // The audio source on this node; null when the scene gave it none.
    engine::AudioSource* mainChannel() const { return GetComponent<engine::AudioSource>(); }

protected:
    void Awake() override;
    void Start() override;
    void Describe(engine::Describer& d) override;

private:
    void PlayEffect(const Clip& clip);
    void PlayToolLoop(const Clip& clip);
    void SetBackground(const Clip& clip);
};

}  // namespace game
