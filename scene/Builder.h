#pragma once
// A screen builder makes a fresh copy of one screen's node tree under `parent` (the node tagged
// "Camera" when the navigation controller shows the screen) and returns its root, which carries
// the screen's panel component. The panel table (PanelTable.cpp) registers each builder under
// its state; tests call the same builder to get the same screen.
#include <string>
#include <utility>

#include "engine/core/World.h"
#include "game/navigation/GameState.h"

namespace scene {

using ScreenBuilder = engine::Node& (*)(engine::World& world, engine::Node& parent);

// The root of a screen: a node under `parent` carrying the panel that serves `state`. The rest
// of the screen is built under panel.node().
template <class Panel>
Panel& ScreenRoot(engine::World& world, engine::Node& parent, std::string name, game::GameState state) {
    auto& panel = world.CreateNode(std::move(name), &parent).AddComponent<Panel>();
    panel.state = state;
    return panel;
}

// The same for a pop-up, which the navigation controller shows over the screen beneath.
template <class Panel>
Panel& PopupRoot(engine::World& world, engine::Node& parent, std::string name, game::GameState state) {
    auto& panel = ScreenRoot<Panel>(world, parent, std::move(name), state);
    panel.isPopup = true;
    return panel;
}

}  // namespace scene
