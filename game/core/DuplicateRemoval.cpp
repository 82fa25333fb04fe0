#include "game/core/DuplicateRemoval.h"

#include "engine/core/Component.h"
#include "engine/core/World.h"

namespace game {

void RemoveDuplicateNode(engine::Component& self, std::string_view removeMethod) {
    if (self.world().inFrame()) {
        self.node().Destroy();
        return;
    }
    // Hidden, it is neither found nor started; delayed calls still run on hidden nodes.
    self.node().SetActive(false);
    self.Invoke(removeMethod, 0);
}

}  // namespace game
