#pragma once
// How a service that finds an older copy of itself while waking removes its own node.
// Inside a frame the engine defers the destroy to the frame's end. Outside one (while a scene
// is being built or loaded) a destroy takes effect at once and would free the component in the
// middle of its own Awake, so the node is hidden at once and destroyed on the next frame by the
// component's described method `removeMethod` (which calls node().Destroy()), as a delayed call.
#include <string_view>

namespace engine {
class Component;
}

namespace game {

void RemoveDuplicateNode(engine::Component& self, std::string_view removeMethod);

}  // namespace game
