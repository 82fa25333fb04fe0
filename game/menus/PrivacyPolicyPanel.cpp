/*
 * Plays the click and pops the panel on OK; without a navigation controller the notice stays open.
 */
#include "game/menus/PrivacyPolicyPanel.h"

#include "game/menus/MenuCalls.h"

namespace game {

void PrivacyPolicyPanel::OnOkButtonClicked() {
    menus::PlayClick(world());
    if (auto* nav = menus::Navigation(world(), kTypeName)) nav->PopMenu();
}

void PrivacyPolicyPanel::Describe(engine::Describer& d) {
    DescribeMethods(d);
    BasePanel::Describe(d);
}

}  // namespace game
