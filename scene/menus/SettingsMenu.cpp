#include "scene/menus/SettingsMenu.h"

#include <string>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Widget.h"
#include "game/menus/GameSettings.h"
#include "game/menus/Setting.h"
#include "scene/Toolkit.h"

namespace scene {
namespace {

constexpr std::string_view kSoundOnIcon = "UI/Icons/SoundOn";
constexpr std::string_view kSoundOffIcon = "UI/Icons/SoundOff";

// Top-left corner; the buttons fold out downwards, one below the other.
constexpr float kMenuX = 380;
constexpr float kMenuY = 120;
// The four centres come to y = 280, 440, 600 and 760, with 16 px between the 144 px faces. A sixth
// button would be centred on the frame's bottom edge, at 1080.
constexpr float kFoldStep = 160;
constexpr float kButtonScale = 0.8f;  // 144 px
constexpr float kFoldSeconds = 0.3f;

// The pictures the sound button switches between: index 0 off, index 1 on. Never shown themselves.
void AddSoundPictures(engine::Node& root, game::Setting& setting) {
    engine::Node& pictures = root.AddChild("SoundPictures");
    pictures.SetActive(false);
    engine::Node& off =
        Picture(pictures, {.name = "SoundOff", .path = kSoundOffIcon, .size = {layout::kIconSize, layout::kIconSize}});
    engine::Node& on =
        Picture(pictures, {.name = "SoundOn", .path = kSoundOnIcon, .size = {layout::kIconSize, layout::kIconSize}});
    setting.musicOff = &off;
    setting.musicImages = {off.GetComponent<engine::TextureWidget>(), on.GetComponent<engine::TextureWidget>()};
}

}  // namespace

game::Setting& BuildSettingsMenu(engine::World& world, engine::Node& parent) {
    using game::Setting;
    engine::Node& root = world.CreateNode("SettingsMenu", &parent);
    auto& setting = root.AddComponent<Setting>();
    const int depth = layout::kCornerMenuDepth;
    const engine::Vec3 home = Screen(kMenuX, kMenuY);

    struct Entry {
        const char* name;
        std::string_view icon;
        engine::Binding handler;
    };
    const Entry entries[] = {
        {"HomeButton", "UI/Icons/Home", engine::Bind<&Setting::HomeBtnCallBack>(setting)},
        {"RestartButton", "UI/Icons/Restart", engine::Bind<&Setting::OnRefreshButtonclicked>(setting)},
        {"SoundButton", kSoundOnIcon, engine::Bind<&Setting::SoundOnBtnCallBack>(setting)},
        {"ConsentButton", "UI/Icons/Privacy", engine::Bind<&Setting::OnPopupBtnClicked>(setting)},
    };
    int slot = 1;
    for (const Entry& e : entries) {
        // Folded in, each sits behind the settings button, untouchable.
        engine::Node& button = RoundButton(
            root, {.name = e.name, .icon = e.icon, .position = home, .scale = kButtonScale, .depth = depth});
        button.GetComponent<engine::Button>()->onClick.push_back(e.handler);
        button.GetComponent<engine::BoxCollider>()->SetEnabled(false);
        Glide(button, {.from = home,
                       .to = home + Px(0, kFoldStep * static_cast<float>(slot++)),
                       .seconds = kFoldSeconds,
                       .curve = engine::Curve::EaseOut,
                       .waits = true});
        setting.buttons.emplace_back(&button);
        if (e.icon == kSoundOnIcon) setting.musicOn = &RoundButtonIcon(button);
    }
    OnClick<&Setting::OnClick>(RoundButton(root, {.name = "SettingsButton",
                                                  .icon = "UI/Icons/Settings",
                                                  .position = home,
                                                  .scale = kButtonScale,
                                                  .depth = depth + 10}),
                               setting);
    AddSoundPictures(root, setting);
    return setting;
}

void BuildInGameMenus(engine::World& world, engine::Node& screen) {
    BuildSettingsMenu(world, screen);
}

void BuildGameSettings(engine::World& world) {
    // Created without a parent, so it belongs to no screen. Each call adds another such node.
    engine::Node& node = world.CreateNode("GameSettings");
    node.AddComponent<game::GameSettings>();
}

}  // namespace scene
