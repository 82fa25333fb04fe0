#pragma once
// How a service that finds an older copy of itself while waking removes its own node.
// Inside a frame the engine defers the destroy to the frame's end. Outside one (while a scene
// is being built or loaded) a destroy takes effect at once and would free the component in the
// middle of its own Awake, so the node is hidden at once and destroyed on the next frame by the
// component's described method Remove (which calls node().Destroy()), as a delayed call.
#include "engine/core/Component.h"
#include "engine/core/World.h"

namespace game {

template <auto Remove>
void RemoveDuplicateNode(engine::MethodClass<Remove>& self) {
    if (self.world().inFrame()) {
        self.node().Destroy();
        return;
    }
    // Hidden, it is neither found nor started; delayed calls still run on hidden nodes.
    self.node().SetActive(false);
    self.template Invoke<Remove>(0);
}

}  // namespace game
