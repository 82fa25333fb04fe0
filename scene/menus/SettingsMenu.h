#pragma once
// The menus of the in-game screens and the game's settings file.
//
// BuildSettingsMenu: a settings button that folds out home, restart, sound and consent buttons
// below it (the Setting component). BuildCornerButtonMenu: the corner button menu with the
// Setting handlers bound beside its own, so its home, replay and sound buttons navigate and
// switch the sound as well as animate. Either goes on an in-game screen's root.
#include "scene/CornerMenu.h"

namespace game {
class Setting;
}

namespace scene {

game::Setting& BuildSettingsMenu(engine::World& world, engine::Node& parent);
game::Setting& BuildCornerButtonMenu(engine::World& world, engine::Node& parent, CornerMenuOptions options = {});
// Both, as every in-game screen carries them.
void BuildInGameMenus(engine::World& world, engine::Node& screen, CornerMenuOptions options = {});

// The node that reads the settings file at start and keeps it for the run.
void BuildGameSettings(engine::World& world);

}  // namespace scene
