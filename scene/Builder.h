#pragma once
// A screen builder makes a fresh copy of one screen's node tree under `parent` (the node tagged
// "Camera" when the navigation controller shows the screen) and returns its root, which carries
// the screen's panel component. The screen table (ScreenTable.cpp) registers each builder under
// its state; tests call the same builder to get the same screen.
#include <string>
#include <utility>

#include "engine/core/World.h"

namespace scene {

using ScreenBuilder = engine::Node& (*)(engine::World& world, engine::Node& parent);

// The root of a screen or pop-up: a node under `parent` carrying its panel. The rest of the
// screen is built under panel.node(); the screen table gives the panel its state and pop-up flag.
template <class Panel>
Panel& ScreenRoot(engine::World& world, engine::Node& parent, std::string name) {
    return world.CreateNode(std::move(name), &parent).AddComponent<Panel>();
}

}  // namespace scene
