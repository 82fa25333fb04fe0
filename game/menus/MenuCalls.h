#pragma once
// The services every menu handler reaches, looked up on the spot: the click sound and the
// navigation controller. A missing service is a scene error, logged; the handler goes on.
#include "engine/core/World.h"
#include "engine/services/Log.h"
#include "game/menus/SoundManager.h"
#include "game/navigation/GameNavigationController.h"

namespace game::menus {

inline void PlayClick(engine::World& world) {
    if (SoundManager* sound = Singleton<SoundManager>::Instance(world)) sound->PlayButtonClickSound();
}

// The controller, or null and an error naming who wanted it.
inline GameNavigationController* Navigation(engine::World& world, std::string_view who) {
    GameNavigationController* nav = GameNavigationController::Instance(world);
    if (!nav) world.log().Error(std::string(who) + ": no navigation controller in the scene");
    return nav;
}

}  // namespace game::menus
