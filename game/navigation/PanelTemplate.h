#pragma once
// A registered panel in template mode: the state and pop-up flag of a screen, and the function
// that builds a fresh copy of that screen's node tree. The template node itself is kept hidden
// and never starts; the controller calls build each time the state is shown anew.
#include <functional>
#include <string_view>

#include "game/navigation/BasePanel.h"

namespace engine {
class Node;
class World;
}  // namespace engine

namespace game {

// Builds a panel's node tree under parent and returns its root, which carries the BasePanel.
using PanelFactory = std::function<engine::Node&(engine::World& world, engine::Node& parent)>;

class PanelTemplate final : public BasePanel {
public:
    std::string_view TypeName() const override { return "PanelTemplate"; }

    PanelFactory build;
};

}  // namespace game
