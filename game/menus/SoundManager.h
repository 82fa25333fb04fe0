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

    template <class D>
    static constexpr void DescribeMethods(D& d) {
        d.Method("PlayButtonClickSound", engine::Fn<&SoundManager::PlayButtonClickSound>);
        d.Method("PlayButton2Sound", engine::Fn<&SoundManager::PlayButton2Sound>);
        d.Method("PlayGameOverSound", engine::Fn<&SoundManager::PlayGameOverSound>);
        d.Method("PlayFinalSound", engine::Fn<&SoundManager::PlayFinalSound>);
        d.Method("PlayCameraSound", engine::Fn<&SoundManager::PlayCameraSound>);
        d.Method("PlayDailyBonusSound", engine::Fn<&SoundManager::PlayDailyBonusSound>);
        d.Method("PlayTapeSound", engine::Fn<&SoundManager::PlayTapeSound>);
        d.Method("PlayChalkSound", engine::Fn<&SoundManager::PlayChalkSound>);
        d.Method("PlayScissorSound", engine::Fn<&SoundManager::PlayScissorSound>);
        d.Method("PlaySpraySound", engine::Fn<&SoundManager::PlaySpraySound>);
        d.Method("PlayIroningSound", engine::Fn<&SoundManager::PlayIroningSound>);
        d.Method("PlaySweingSound", engine::Fn<&SoundManager::PlaySweingSound>);
        d.Method("StopInGameLoop", engine::Fn<&SoundManager::StopInGameLoop>);
        d.Method("PlayMenuBackgroundSound", engine::Fn<&SoundManager::PlayMenuBackgroundSound>);
        d.Method("PlayBackgroundSound", engine::Fn<&SoundManager::PlayBackgroundSound>);
        d.Method("PlayEndGameSound", engine::Fn<&SoundManager::PlayEndGameSound>);
        d.Method("PlayMuteSound", engine::Fn<&SoundManager::PlayMuteSound>);
        d.Method("PlayUnMuteSound", engine::Fn<&SoundManager::PlayUnMuteSound>);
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
