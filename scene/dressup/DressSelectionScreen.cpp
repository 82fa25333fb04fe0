#include "scene/dressup/DressSelectionScreen.h"

#include "engine/core/World.h"
#include "game/dressup/DressSelectionScript.h"
#include "scene/Toolkit.h"
#include "scene/dressup/DressChoice.h"
#include "scene/menus/SettingsMenu.h"
#include "scene/rewards/RewardScreens.h"

namespace scene {
namespace {

// The choice adds its own layers to this: card 10, cells 20, large dress 30, next button 40.
constexpr int kChoiceDepth = 10;
// The surprise box waits over the window, left of the dress card.
constexpr engine::Vec2 kSurpriseAt = {405, 420};
constexpr int kSurpriseDepth = 110;

}  // namespace

engine::Node& BuildDressSelectionPanel(engine::World& world, engine::Node& parent) {
    auto& panel = ScreenRoot<game::DressSelectionScript>(world, parent, "DressSelectionPanel");
    engine::Node& root = panel.node();
    Backdrop(root);
    engine::Node& next = BuildDressChoice(world, root, panel, kChoiceDepth);
    OnClick<&game::DressGridPanel::OnNextButtonClicked>(next, panel);
    SurpriseBox(world, root, Screen(kSurpriseAt), kSurpriseDepth);
    BuildInGameMenus(world, root);
    return root;
}

}  // namespace scene
