#pragma once
// The start scene: the camera root that holds the panel copies, the game manager with the
// player, the sound manager with its clips, the navigation controller with every panel
// registered, the ad manager with the desktop's reward show, the analytics node, the shine
// particles, the reward context and the daily bonus.
namespace engine {
class World;
}

namespace scene {

struct MainSceneOptions {
    // Without it the rewarded-video adapter has no show: every video is "not ready".
    bool rewardShow = true;
};

// Builds the start scene into world; call once at start (or through World::LoadScene).
void BuildMainScene(engine::World& world);
void BuildMainSceneWith(engine::World& world, const MainSceneOptions& options);

}  // namespace scene
