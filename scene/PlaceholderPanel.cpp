#include "scene/PlaceholderPanel.h"

#include "engine/core/World.h"
#include "engine/ui/Widget.h"
#include "game/navigation/BasePanel.h"
#include "scene/Toolkit.h"

namespace scene {

engine::Node& BuildPlaceholderPanel(engine::World& world, engine::Node& parent, game::GameState state,
                                    bool isPopup) {
    engine::Node& root = world.CreateNode(game::GameStateName(state) + "Panel", &parent);
    auto& panel = root.AddComponent<game::BasePanel>();
    panel.state = state;
    panel.isPopup = isPopup;

    const int depth = isPopup ? layout::kPopupDepth : layout::kScreenDepth;
    if (isPopup)
        Picture(root, "Backdrop", layout::kPopupFrame, {}, layout::kPopupWidth, layout::kPopupHeight, depth);
    else
        Backdrop(root);
    Label(root, "Title", game::GameStateName(state), {}, layout::kPopupWidth, layout::kTitleFontSize * 2,
          {layout::kTitleFontSize, "#5a3e7a", nullptr, 0, true}, depth + 1);
    return root;
}

}  // namespace scene
