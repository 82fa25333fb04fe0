#include "scene/dressup/DressSelectionScreen.h"

#include "engine/core/World.h"
#include "game/dressup/DressSelectionScript.h"
#include "scene/Toolkit.h"
#include "scene/dressup/DressChoice.h"
#include "scene/menus/SettingsMenu.h"

namespace scene {
namespace {

constexpr int kChoiceDepth = 10;

}  // namespace

engine::Node& BuildDressSelectionPanel(engine::World& world, engine::Node& parent) {
    engine::Node& root = world.CreateNode("DressSelectionPanel", &parent);
    auto& panel = root.AddComponent<game::DressSelectionScript>();
    panel.state = game::GameState::DressSelection;
    Backdrop(root);
    engine::Node& next = BuildDressChoice(world, root, panel, kChoiceDepth);
    OnClick<&game::DressGridPanel::OnNextButtonClicked>(next, panel);
    BuildInGameMenus(world, root);
    return root;
}

}  // namespace scene
