#pragma once
// A screen builder makes a fresh copy of one screen's node tree under `parent` (the node tagged
// "Camera" when the navigation controller shows the screen) and returns its root, which carries
// the screen's panel component. The panel table (PanelTable.cpp) registers each builder under
// its state; tests call the same builder to get the same screen.
namespace engine {
class Node;
class World;
}  // namespace engine

namespace scene {

using ScreenBuilder = engine::Node& (*)(engine::World& world, engine::Node& parent);

}  // namespace scene
