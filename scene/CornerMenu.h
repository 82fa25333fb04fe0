#pragma once
// The corner button menu of the in-game screens: menu, home, replay and sound buttons (the
// last three fold out of the menu button) with optional back and next buttons. The fold
// animation's end opens the menu's press lock again (toogleEnable).
#include "scene/Builder.h"

namespace game {
class BaseButtonsMenu;
}

namespace scene {

struct CornerMenuOptions {
    bool showBack = false;
    bool showNext = false;
};

game::BaseButtonsMenu& BuildCornerMenu(engine::World& world, engine::Node& parent, CornerMenuOptions options = {});

}  // namespace scene
