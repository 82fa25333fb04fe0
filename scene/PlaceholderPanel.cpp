#include "scene/PlaceholderPanel.h"

#include "engine/core/World.h"
#include "engine/ui/Widget.h"
#include "game/navigation/BasePanel.h"
#include "scene/Layout.h"

namespace scene {

engine::Node& BuildPlaceholderPanel(engine::World& world, engine::Node& parent, game::GameState state,
                                    bool isPopup) {
    engine::Node& root = world.CreateNode(game::GameStateName(state) + "Panel", &parent);
    auto& panel = root.AddComponent<game::BasePanel>();
    panel.state = state;
    panel.isPopup = isPopup;

    const int depth = isPopup ? layout::kPopupDepth : layout::kScreenDepth;
    engine::Node& backdrop = root.AddChild("Backdrop");
    auto& picture = backdrop.AddComponent<engine::TextureWidget>();
    picture.SetTexture(isPopup ? layout::kPopupFrame : layout::kBackground);
    if (isPopup) {
        picture.SetSize(layout::kPopupWidth, layout::kPopupHeight);
    } else {
        picture.SetSize(layout::kScreenWidth, layout::kScreenHeight);
    }
    picture.depth = depth;

    engine::Node& title = root.AddChild("Title");
    auto& label = title.AddComponent<engine::LabelWidget>();
    label.text = game::GameStateName(state);
    label.fontSize = layout::kTitleFontSize;
    label.color = engine::Color::Hex("#5a3e7a");
    label.SetSize(layout::kPopupWidth, layout::kTitleFontSize * 2);
    label.depth = depth + 1;
    return root;
}

}  // namespace scene
