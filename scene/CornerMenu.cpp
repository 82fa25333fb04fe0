#include "scene/CornerMenu.h"

#include <string>

#include "engine/core/World.h"
#include "engine/ui/ClipArea.h"
#include "game/navigation/BaseButtonsMenu.h"
#include "scene/Toolkit.h"

namespace scene {
namespace {

// Top-right corner, in world units (the frame is 2 units tall, about 3.56 wide).
constexpr engine::Vec3 kMenuPosition = {1.55f, 0.78f, 0};
constexpr float kFoldStep = 0.26f;  // each folded-out button sits this far below the previous
constexpr float kFoldSeconds = 0.3f;
constexpr float kPressSeconds = 0.15f;
constexpr int kButtonSize = layout::kIconSize;  // an icon button's
constexpr engine::Vec3 kPressScale = {1.15f, 1.15f, 1};
constexpr engine::Vec3 kBackPosition = {-1.55f, 0.78f, 0};
constexpr engine::Vec3 kNextPosition = {1.55f, -0.78f, 0};
// Where the folded-out buttons may show, in pixels from the menu button's centre: from its
// lower edge down past the third slot, wide enough for a press's swell.
constexpr float kTrayTopPx = kButtonSize * 0.5f;
constexpr float kTrayHeightPx = 450;
constexpr int kTrayWidthPx = 200;

engine::Node& MenuButton(engine::Node& parent, const std::string& name, std::string_view icon, engine::Vec3 position,
                         int depth) {
    engine::Node& node = IconButton(parent, {.name = name, .icon = icon, .position = position, .depth = depth});
    // The press animation: a short swell, started by the menu from its beginning.
    auto& press = node.AddComponent<engine::TweenScale>();
    press.from = engine::Vec3::One();
    press.to = kPressScale;
    press.duration = kPressSeconds;
    press.SetEnabled(false);
    return node;
}

// A button that folds out from the menu button to `slot` places below it.
engine::TweenPosition& Fold(engine::Node& button, int slot) {
    return Glide(button, {.to = {0, -kFoldStep * static_cast<float>(slot), 0},
                          .seconds = kFoldSeconds,
                          .curve = engine::Curve::EaseOut,
                          .waits = true});
}

}  // namespace

game::BaseButtonsMenu& BuildCornerMenu(engine::World& world, engine::Node& parent, CornerMenuOptions options) {
    using Menu = game::BaseButtonsMenu;
    engine::Node& root = world.CreateNode("CornerMenu", &parent);
    auto& menu = root.AddComponent<Menu>();
    menu.isBackButtonVisible = options.showBack;
    menu.isNextButtonVisible = options.showNext;

    engine::Node& fold = root.AddChild("Fold");
    fold.localPosition = kMenuPosition;
    const int depth = layout::kCornerMenuDepth;
    // The folded buttons wait under the menu button, cut away above its lower edge: the gear
    // has a hole and gaps between its teeth, and nothing may show through them. They slide out
    // from under it.
    engine::Node& tray = fold.AddChild("Tray");
    tray.localPosition = Px(0, kTrayTopPx + kTrayHeightPx * 0.5f);
    auto& cut = tray.AddComponent<engine::ClipArea>();
    cut.width = kTrayWidthPx;
    cut.height = kTrayHeightPx;
    engine::Node& slide = tray.AddChild("Slide");
    slide.localPosition = tray.localPosition * -1.0f;
    engine::Node& home = MenuButton(slide, "HomeButton", "UI/Icons/Home", {}, depth);
    engine::Node& replay = MenuButton(slide, "ReplayButton", "UI/Icons/Restart", {}, depth);
    engine::Node& sound = MenuButton(slide, "SoundButton", Menu::kSoundOnSprite, {}, depth);
    engine::Node& menuButton = MenuButton(fold, "MenuButton", "UI/Icons/Settings", {}, depth + 2);

    // One fold tween reports the end of the animation: the three run together.
    Fold(home, 1).onFinishedCalls.push_back(engine::Bind<&Menu::toogleEnable>(menu));
    Fold(replay, 2);
    Fold(sound, 3);

    OnClick<&Menu::OnMenuButtonClicked>(menuButton, menu);
    OnClick<&Menu::OnHomeButtonClicked>(home, menu);
    OnClick<&Menu::OnReplayButtonClicked>(replay, menu);
    OnClick<&Menu::OnSoundButtonClicked>(sound, menu);

    menu.MenuButton = &menuButton;
    menu.HomeButton = &home;
    menu.ReplayButton = &replay;
    menu.SoundButton = &sound;
    menu.backButton = &MenuButton(root, "BackButton", "UI/Icons/Back", kBackPosition, depth);
    menu.nextButton = &MenuButton(root, "NextButton", "UI/Icons/Next", kNextPosition, depth);
    return menu;
}

}  // namespace scene
