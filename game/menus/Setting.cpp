#include "game/menus/Setting.h"

#include "engine/physics/BoxCollider.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Widget.h"
#include "game/menus/MenuCalls.h"

namespace game {

void Setting::Start() {
    ShowMusicImage(menus::SoundIsOn(world()) ? 1 : 0);
}

void Setting::ShowMusicImage(std::size_t index) {
    engine::Node* button = musicOn.get();
    auto* shown = button ? button->GetComponent<engine::TextureWidget>() : nullptr;
    if (!shown) {
        log().Error("Setting: the sound button has no texture widget to show the sound state on");
        return;
    }
    // A short list and an unset entry both end up as null here, and the button then keeps the
    // picture it had.
    engine::TextureWidget* source = index < musicImages.size() ? musicImages[index].get() : nullptr;
    if (!source) {
        log().Error("Setting: no sound picture at index " + std::to_string(index));
        return;
    }
    shown->SetTexture(source->texture());
}

void Setting::OnClick() {
    menus::PlayClick(world());
    // Settled once before the loop, so all the buttons move the same way.
    const bool foldOut = !flag;
    for (const engine::Ref<engine::Node>& entry : buttons) {
        engine::Node* button = entry.get();
        if (!button) continue;
        if (auto* tween = button->GetComponent<engine::TweenPosition>()) tween->Play(foldOut);
        // The collider is on only while the group is folded out, so folded-in buttons do not take
        // presses through it.
        if (auto* collider = button->GetComponent<engine::BoxCollider>()) collider->SetEnabled(foldOut);
    }
    flag = foldOut;
}

void Setting::HomeBtnCallBack() {
    menus::PlayClick(world());
    if (auto* nav = menus::Navigation(world(), kTypeName)) nav->PopMenuToState(GameState::MainMenu);
}

void Setting::OnRefreshButtonclicked() {
    menus::PlayClick(world());
    // The target is the state on top at the moment of the press, so this works from whichever
    // screen is showing.
    if (auto* nav = menus::Navigation(world(), kTypeName)) nav->PopMenuToState(nav->NavigationStackPeek());
}

void Setting::SoundOnBtnCallBack() {
    menus::PlayClick(world());
    const bool turnOn = !menus::SoundIsOn(world());
    menus::SetSound(world(), turnOn);
    ShowMusicImage(turnOn ? 1 : 0);
}

void Setting::OnPopupBtnClicked() {
    if (auto* nav = menus::Navigation(world(), kTypeName)) nav->PushPanel(GameState::GDPRConsentWithdrawalPopup);
}

void Setting::Describe(engine::Describer& d) {
    d.Field("buttons", buttons);
    d.Field("flag", flag);
    d.Field("musicOn", musicOn);
    d.Field("musicOff", musicOff);
    d.Field("musicImages", musicImages);
    DescribeMethods(d);
}

}  // namespace game
