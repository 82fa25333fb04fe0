#include "scene/CornerMenu.h"

#include <string>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Widget.h"
#include "game/navigation/BaseButtonsMenu.h"
#include "scene/Layout.h"

namespace scene {
namespace {

// Top-right corner, in world units (the frame is 2 units tall, about 3.56 wide).
constexpr engine::Vec3 kMenuPosition = {1.55f, 0.78f, 0};
constexpr float kFoldStep = 0.26f;  // each folded-out button sits this far below the previous
constexpr float kFoldSeconds = 0.3f;
constexpr float kPressSeconds = 0.15f;
constexpr int kButtonSize = 120;
constexpr engine::Vec3 kPressScale = {1.15f, 1.15f, 1};
constexpr engine::Vec3 kBackPosition = {-1.55f, 0.78f, 0};
constexpr engine::Vec3 kNextPosition = {1.55f, -0.78f, 0};

engine::Node& RoundButton(engine::Node& parent, const std::string& name, std::string_view icon, int depth) {
    engine::Node& node = parent.AddChild(name);
    auto& sprite = node.AddComponent<engine::SpriteWidget>();
    sprite.SetSpriteName(icon);
    sprite.SetSize(kButtonSize, kButtonSize);
    sprite.depth = depth;
    auto& collider = node.AddComponent<engine::BoxCollider>();
    engine::FitColliderToPixels(collider, kButtonSize, kButtonSize);
    auto& button = node.AddComponent<engine::Button>();
    button.target = &sprite;
    button.normalSprite = std::string(icon);
    // The press animation: a short swell, started by the menu from its beginning.
    auto& press = node.AddComponent<engine::TweenScale>();
    press.from = engine::Vec3::One();
    press.to = kPressScale;
    press.duration = kPressSeconds;
    press.style = engine::TweenStyle::Once;
    press.SetEnabled(false);
    return node;
}

// A button that folds out from the menu button to `slot` places below it.
engine::TweenPosition& Fold(engine::Node& button, int slot) {
    auto& tween = button.AddComponent<engine::TweenPosition>();
    tween.from = {0, 0, 0};
    tween.to = {0, -kFoldStep * static_cast<float>(slot), 0};
    tween.duration = kFoldSeconds;
    tween.curve = engine::Curve::EaseOut;
    tween.style = engine::TweenStyle::Once;
    tween.SetEnabled(false);
    return tween;
}

}  // namespace

game::BaseButtonsMenu& BuildCornerMenu(engine::World& world, engine::Node& parent, CornerMenuOptions options) {
    engine::Node& root = world.CreateNode("CornerMenu", &parent);
    auto& menu = root.AddComponent<game::BaseButtonsMenu>();
    menu.isBackButtonVisible = options.showBack;
    menu.isNextButtonVisible = options.showNext;

    engine::Node& fold = root.AddChild("Fold");
    fold.localPosition = kMenuPosition;
    const int depth = layout::kCornerMenuDepth;
    // Drawn under the menu button, so they slide out from behind it.
    engine::Node& home = RoundButton(fold, "HomeButton", "UI/Icons/Home", depth);
    engine::Node& replay = RoundButton(fold, "ReplayButton", "UI/Icons/Restart", depth);
    engine::Node& sound = RoundButton(fold, "SoundButton", game::BaseButtonsMenu::kSoundOnSprite, depth);
    engine::Node& menuButton = RoundButton(fold, "MenuButton", "UI/Icons/Settings", depth + 2);

    // One fold tween reports the end of the animation: the three run together.
    Fold(home, 1).onFinishedCalls.push_back({&menu, "toogleEnable", ""});
    Fold(replay, 2);
    Fold(sound, 3);

    menuButton.GetComponent<engine::Button>()->Bind(menu, "OnMenuButtonClicked");
    home.GetComponent<engine::Button>()->Bind(menu, "OnHomeButtonClicked");
    replay.GetComponent<engine::Button>()->Bind(menu, "OnReplayButtonClicked");
    sound.GetComponent<engine::Button>()->Bind(menu, "OnSoundButtonClicked");

    engine::Node& back = RoundButton(root, "BackButton", "UI/Icons/Back", depth);
    back.localPosition = kBackPosition;
    engine::Node& next = RoundButton(root, "NextButton", "UI/Icons/Next", depth);
    next.localPosition = kNextPosition;

    menu.MenuButton = &menuButton;
    menu.HomeButton = &home;
    menu.ReplayButton = &replay;
    menu.SoundButton = &sound;
    menu.backButton = &back;
    menu.nextButton = &next;
    return menu;
}

}  // namespace scene
