#include "scene/FabricAhead.h"

#include <string>

#include "engine/core/Node.h"
#include "engine/ui/Widget.h"
#include "game/dressup/FabricAhead.h"

namespace scene {

game::FabricAhead& FabricAhead(engine::Node& root, std::span<const FabricLook> looks) {
    auto* ahead = root.GetComponent<game::FabricAhead>();
    if (!ahead) ahead = &root.AddComponent<game::FabricAhead>();
    for (const FabricLook& look : looks) {
        engine::Node& node = root.AddChild("Ahead" + std::to_string(ahead->pictures.size()));
        node.localScale = {look.scale, look.scale, 1};
        auto& picture = node.AddComponent<engine::TextureWidget>();
        picture.SetSize(look.size.width, look.size.height);
        node.SetActive(false);
        ahead->pictures.emplace_back(&picture);
        ahead->paths.emplace_back(look.path);
    }
    return *ahead;
}

}  // namespace scene
