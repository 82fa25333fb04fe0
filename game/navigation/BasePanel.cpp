/*
 * Going back is left to the navigation controller: the panel asks it to pop the top state, and
 * logs an error when no controller is found.
 */
#include "game/navigation/BasePanel.h"

#include "engine/services/Log.h"
#include "game/navigation/GameNavigationController.h"

namespace game {

void BasePanel::BackBtnPressed() {
    if (GameNavigationController* nav = GameNavigationController::Instance(world())) {
        nav->PopMenu();
    } else {
        log().Error("BasePanel: no navigation controller to go back with");
    }
}

void BasePanel::Describe(engine::Describer& d) {
    d.Field("state", state);
    d.Field("isPopup", isPopup);
    DescribeMethods(d);
}

}  // namespace game
