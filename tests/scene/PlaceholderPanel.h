#pragma once
// A stand-in screen for tests that need a state's panel without its real builder: a plain
// BasePanel with a backdrop (a frame for pop-ups) and the state's name as its title.
#include "engine/core/World.h"
#include "engine/ui/Widget.h"
#include "game/navigation/BasePanel.h"
#include "game/navigation/GameState.h"
#include "scene/Builder.h"
#include "scene/Toolkit.h"
#include "scene/menus/SettingsMenu.h"

namespace scenetest {

inline engine::Node& BuildPlaceholderPanel(engine::World& world, engine::Node& parent, game::GameState state,
                                           bool isPopup) {
    using namespace scene;
    constexpr float kCloseButtonScale = 0.8f;
    constexpr engine::Vec3 kCloseAt = {0, -0.62f, 0};

    engine::Node& root = world.CreateNode(game::GameStateName(state) + "Panel", &parent);
    auto& panel = root.AddComponent<game::BasePanel>();
    panel.state = state;
    panel.isPopup = isPopup;

    const int depth = isPopup ? layout::kPopupDepth : layout::kScreenDepth;
    if (isPopup) {
        TouchBlocker(root, {.depth = depth - 1, .dim = true});
        Picture(root, {.name = "Backdrop",
                       .path = layout::kPopupFrame,
                       .size = {layout::kPopupWidth, layout::kPopupHeight},
                       .depth = depth});
    } else {
        Backdrop(root);
    }
    Label(root, {.name = "Title",
                 .text = game::GameStateName(state),
                 .size = {layout::kPopupWidth, layout::kTitleFontSize * 2},
                 .style = {layout::kTitleFontSize, "#5a3e7a", nullptr, 0, true},
                 .depth = depth + 1});
    // A stand-in never traps the player: a pop-up closes, a screen has the in-game menus' home.
    if (isPopup) {
        engine::Node& close = RoundButton(root, {.name = "CloseButton",
                                                 .icon = "UI/Icons/Close",
                                                 .position = kCloseAt,
                                                 .scale = kCloseButtonScale,
                                                 .depth = depth + 2});
        OnClick<&game::BasePanel::BackBtnPressed>(close, panel);
    } else {
        BuildInGameMenus(world, root);
    }
    return root;
}

}  // namespace scenetest
