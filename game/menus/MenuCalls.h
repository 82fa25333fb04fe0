#pragma once
// The services every menu handler reaches, looked up on the spot: the click sound, the sound
// state and the navigation controller. A missing service is a scene error, logged; the handler
// goes on.
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/services/Log.h"
#include "game/core/GameManager.h"
#include "game/menus/SoundManager.h"
#include "game/navigation/GameNavigationController.h"

namespace game::menus {

inline void PlayClick(engine::World& world) {
    if (SoundManager* sound = Singleton<SoundManager>::Instance(world)) sound->PlayButtonClickSound();
}

// The one sound state: what plays is the listener volume (1 on, 0 off), and the game manager's
// mute flag always says the same, so every sound button shows what is heard.
inline bool SoundIsOn(const engine::World& world) {
    return engine::AudioSource::ListenerVolume(world) != 0;
}
inline void SetSound(engine::World& world, bool on) {
    engine::AudioSource::SetListenerVolume(world, on ? 1.0f : 0.0f);
    if (GameManager* gm = Singleton<GameManager>::Instance(world)) gm->isSoundPaused = !on;
}

// The controller, or null and an error naming who wanted it.
inline GameNavigationController* Navigation(engine::World& world, std::string_view who) {
    GameNavigationController* nav = GameNavigationController::Instance(world);
    if (!nav) world.log().Error(std::string(who) + ": no navigation controller in the scene");
    return nav;
}

// A pop-up that comes by itself, not at a tap (a prompt, an announcement, a reward), takes no
// touch for its first kUnaskedPopupGuardSeconds: a tap already on its way to what lay under it
// is not taken by the pop-up.
inline constexpr double kUnaskedPopupGuardSeconds = 0.5;
inline void PushUnasked(engine::World& world, GameNavigationController& nav, GameState state) {
    nav.PushPanel(state);
    world.input().IgnorePressesFor(kUnaskedPopupGuardSeconds);
}

}  // namespace game::menus
