/*
 * Answers the OK button with a click sound and one step back in the menus, leaving the reward
 * context untouched.
 */
#include "game/rewards/TryLaterVideoPopup.h"

#include "game/menus/MenuCalls.h"

namespace game {

void TryLaterVideoPopup::OnOKButtonClicked() {
    menus::PlayClick(world());
    if (auto* nav = menus::Navigation(world(), kTypeName)) nav->PopMenu();
}

void TryLaterVideoPopup::Describe(engine::Describer& d) {
    DescribeMethods(d);
    BasePanel::Describe(d);
}

}  // namespace game
