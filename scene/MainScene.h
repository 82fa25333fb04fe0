#pragma once
// The start scene: the camera root that holds the panel copies, the game manager with the
// player, the sound manager with its clips, the navigation controller with every panel
// registered, the ad manager, the analytics node and the shine particles.
namespace engine {
class World;
}

namespace scene {

// Builds the start scene into world; call once at start (or through World::LoadScene).
void BuildMainScene(engine::World& world);

}  // namespace scene
