#include "game/menus/SoundManager.h"

namespace game {

void SoundManager::Awake() {
    // No duplicate check here: the singleton base reports duplicates on first lookup.
    node().dontDestroyOnLoad = true;
}

void SoundManager::Start() {
    // Set before Play below, so with isSound false the music starts silent; SetMute takes the
    // opposite of the flag.
    if (engine::AudioSource* main = mainChannel()) main->SetMute(!isSound);
    if (isMultipleSounds) {
        PlayMenuBackgroundSound();
    } else {
        PlayBackgroundSound();
    }
    // Choosing the background only set the clip, so this call starts the music. A channel that is
    // already playing is left alone.
    if (engine::AudioSource* main = mainChannel(); main && !main->isPlaying()) main->Play();
}

void SoundManager::PlayEffect(const Clip& clip) {
    engine::AudioSource* main = mainChannel();
    if (clip && main) main->PlayOneShot(clip);
}

void SoundManager::PlayToolLoop(const Clip& clip) {
    engine::AudioSource* loop = inGameLoopAudioSource.get();
    if (!loop) return;
    // Stop comes before the clip check, so a tool without a clip still ends the previous tool's
    // sound: with chalk looping and scissorSound null, PlayScissorSound leaves the channel silent.
    loop->Stop();
    if (!clip) return;
    loop->clip = clip;
    loop->Play();
}

void SoundManager::SetBackground(const Clip& clip) {
    engine::AudioSource* main = mainChannel();
    // A null clip keeps the present music instead of clearing it.
    if (clip && main) main->clip = clip;
}

void SoundManager::PlayButtonClickSound() {
    PlayEffect(buttonClickSound);
}
void SoundManager::PlayButton2Sound() {
    PlayEffect(button2ClickSound);
}
void SoundManager::PlayGameOverSound() {
    PlayEffect(gameOverSound);
}
void SoundManager::PlayFinalSound() {
    PlayEffect(finalSound);
}
void SoundManager::PlayCameraSound() {
    PlayEffect(cameraSound);
}
void SoundManager::PlayDailyBonusSound() {
    PlayEffect(dailyBonusSound);
}

void SoundManager::PlayTapeSound() {
    PlayToolLoop(measuringTapeSound);
}
void SoundManager::PlayChalkSound() {
    PlayToolLoop(chalkSound);
}
void SoundManager::PlayScissorSound() {
    PlayToolLoop(scissorSound);
}
void SoundManager::PlaySpraySound() {
    PlayToolLoop(spraySound);
}
void SoundManager::PlayIroningSound() {
    PlayToolLoop(ironingSound);
}
void SoundManager::PlaySweingSound() {
    PlayToolLoop(sweingSound);
}

void SoundManager::StopInGameLoop() {
    if (engine::AudioSource* loop = inGameLoopAudioSource.get()) loop->Stop();
}

void SoundManager::PlayMenuBackgroundSound() {
    SetBackground(menuBGSound);
}
void SoundManager::PlayBackgroundSound() {
    SetBackground(gameBGSound);
}
void SoundManager::PlayEndGameSound() {
    SetBackground(endGameBGSound);
}

void SoundManager::PlayMuteSound() {
    // The flag changes even when there is no main channel, so Start can still apply it later.
    isSound = false;
    if (engine::AudioSource* main = mainChannel()) main->SetMute(true);
}

void SoundManager::PlayUnMuteSound() {
    isSound = true;
    if (engine::AudioSource* main = mainChannel()) main->SetMute(false);
}

void SoundManager::Describe(engine::Describer& d) {
    d.Field("inGameLoopAudioSource", inGameLoopAudioSource);
    d.Field("isMultipleSounds", isMultipleSounds);
    d.Field("isSound", isSound);
    // Registers a reader that refers to the member itself, so it reports the path of the clip set
    // at the time of reading, or a JSON null when there is none.
    const auto clip = [&d](std::string_view name, const Clip& clip) {
        d.fields().emplace(std::string(name), [&clip] { return clip ? nlohmann::json(clip->path) : nlohmann::json(); });
    };
    clip("buttonClickSound", buttonClickSound);
    clip("button2ClickSound", button2ClickSound);
    clip("gameOverSound", gameOverSound);
    clip("finalSound", finalSound);
    clip("cameraSound", cameraSound);
    clip("dailyBonusSound", dailyBonusSound);
    clip("measuringTapeSound", measuringTapeSound);
    clip("spraySound", spraySound);
    clip("ironingSound", ironingSound);
    clip("chalkSound", chalkSound);
    clip("scissorSound", scissorSound);
    clip("sweingSound", sweingSound);
    clip("menuBGSound", menuBGSound);
    clip("gameBGSound", gameBGSound);
    clip("endGameBGSound", endGameBGSound);
    DescribeMethods(d);
}

}  // namespace game
