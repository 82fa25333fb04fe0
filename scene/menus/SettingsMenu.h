#pragma once
// The menu of the in-game screens and the game's settings file.
//
// BuildSettingsMenu: the one gear of an in-game screen, folding out one column of home, restart,
// sound and consent buttons below it (the Setting component). BuildInGameMenus puts it on a
// screen's root.
#include "scene/Builder.h"

namespace game {
class Setting;
}

namespace scene {

game::Setting& BuildSettingsMenu(engine::World& world, engine::Node& parent);
void BuildInGameMenus(engine::World& world, engine::Node& screen);

// The node that reads the settings file at start and keeps it for the run.
void BuildGameSettings(engine::World& world);

}  // namespace scene
