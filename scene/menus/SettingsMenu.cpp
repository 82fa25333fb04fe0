#include "scene/menus/SettingsMenu.h"

#include <string>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Widget.h"
#include "game/menus/GameSettings.h"
#include "game/menus/Setting.h"
#include "game/navigation/BaseButtonsMenu.h"
#include "scene/Layout.h"
#include "scene/menus/MenuArt.h"

namespace scene {
namespace {

using namespace menus;

constexpr std::string_view kSoundOnIcon = "UI/Icons/SoundOn";
constexpr std::string_view kSoundOffIcon = "UI/Icons/SoundOff";

// Top-left corner; the buttons fold out downwards, one below the other.
constexpr float kMenuX = 330;
constexpr float kMenuY = 120;
constexpr float kFoldStep = 160;
constexpr float kButtonScale = 0.8f;  // 144 px
constexpr float kFoldSeconds = 0.3f;

// The pictures the sound button switches between: index 0 off, index 1 on. Never shown themselves.
std::vector<engine::Ref<engine::TextureWidget>> SoundPictures(engine::Node& root, engine::Node*& offNode) {
    engine::Node& pictures = root.AddChild("SoundPictures");
    pictures.SetActive(false);
    engine::Node& off = Picture(pictures, "SoundOff", kSoundOffIcon, {}, kIconSize, kIconSize, 0);
    engine::Node& on = Picture(pictures, "SoundOn", kSoundOnIcon, {}, kIconSize, kIconSize, 0);
    offNode = &off;
    return {off.GetComponent<engine::TextureWidget>(), on.GetComponent<engine::TextureWidget>()};
}

}  // namespace

game::Setting& BuildSettingsMenu(engine::World& world, engine::Node& parent) {
    engine::Node& root = world.CreateNode("SettingsMenu", &parent);
    auto& setting = root.AddComponent<game::Setting>();
    const int depth = layout::kCornerMenuDepth;
    const engine::Vec3 home = Screen(kMenuX, kMenuY);

    struct Entry {
        const char* name;
        const char* icon;
        const char* handler;
    };
    const Entry entries[] = {
        {"HomeButton", "UI/Icons/Home", "HomeBtnCallBack"},
        {"RestartButton", "UI/Icons/Restart", "OnRefreshButtonclicked"},
        {"SoundButton", kSoundOnIcon.data(), "SoundOnBtnCallBack"},
        {"ConsentButton", "UI/Icons/Privacy", "OnPopupBtnClicked"},
    };
    int slot = 1;
    for (const Entry& e : entries) {
        // Folded in, each sits behind the settings button, untouchable.
        engine::Node& button = RoundButton(root, e.name, e.icon, home, kButtonScale, depth);
        OnClick(button, setting, e.handler);
        button.GetComponent<engine::BoxCollider>()->SetEnabled(false);
        auto& fold = button.AddComponent<engine::TweenPosition>();
        fold.from = home;
        fold.to = home + Px(0, kFoldStep * static_cast<float>(slot++));
        fold.duration = kFoldSeconds;
        fold.curve = engine::Curve::EaseOut;
        fold.SetEnabled(false);
        setting.buttons.emplace_back(&button);
        if (std::string_view(e.name) == "SoundButton") setting.musicOn = &button;
    }
    engine::Node& toggle = RoundButton(root, "SettingsButton", "UI/Icons/Settings", home, kButtonScale, depth + 10);
    OnClick(toggle, setting, "OnClick");

    engine::Node* offNode = nullptr;
    setting.musicImages = SoundPictures(root, offNode);
    setting.musicOff = offNode;
    return setting;
}

game::Setting& BuildCornerButtonMenu(engine::World& world, engine::Node& parent, CornerMenuOptions options) {
    game::BaseButtonsMenu& menu = BuildCornerMenu(world, parent, options);
    engine::Node& root = menu.node();
    // After the menu: its start sets the sound sprite from the mute flag, then this one shows
    // the sound state of the volume, which is what the player hears.
    auto& setting = root.AddComponent<game::Setting>();
    OnClick(*menu.HomeButton, setting, "HomeBtnCallBack");
    OnClick(*menu.ReplayButton, setting, "OnRefreshButtonclicked");
    OnClick(*menu.SoundButton, setting, "SoundOnBtnCallBack");
    setting.musicOn = menu.SoundButton;
    engine::Node* offNode = nullptr;
    setting.musicImages = SoundPictures(root, offNode);
    setting.musicOff = offNode;
    return setting;
}

void BuildGameSettings(engine::World& world) {
    engine::Node& node = world.CreateNode("GameSettings");
    node.AddComponent<game::GameSettings>();
}

}  // namespace scene
