#pragma once
// The fold-out settings menu of the in-game screens: home, restart of the current screen, sound
// on/off and the consent-withdrawal pop-up. Each entry of `buttons` carries a position tween
// (folded-out position at its end) and a collider; folded in, the colliders are off, so the
// hidden buttons cannot be touched. Every new screen starts folded in. Sound on/off is the global
// listener volume; unlike the main menu this button plays its click before changing it.
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class TextureWidget;
}

namespace game {

class Setting final : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "Setting";
    std::string_view TypeName() const override { return kTypeName; }

    template <class D>
    static constexpr void DescribeMethods(D& d) {
        d.Method("OnClick", engine::Fn<&Setting::OnClick>);
        d.Method("HomeBtnCallBack", engine::Fn<&Setting::HomeBtnCallBack>);
        d.Method("OnRefreshButtonclicked", engine::Fn<&Setting::OnRefreshButtonclicked>);
        d.Method("SoundOnBtnCallBack", engine::Fn<&Setting::SoundOnBtnCallBack>);
        d.Method("OnPopupBtnClicked", engine::Fn<&Setting::OnPopupBtnClicked>);
        d.Method("OnCameraButtonClicked", engine::Fn<&Setting::OnCameraButtonClicked>);
    }

    std::vector<engine::Ref<engine::Node>> buttons;  // the buttons that fold out
    engine::Ref<engine::Node> musicOn;               // the sound button; its texture widget shows the sound state
    engine::Ref<engine::Node> musicOff;              // set by the scene; nothing uses it
    // Index 0: the sound-off picture, index 1: the sound-on picture; only their textures are used.
    std::vector<engine::Ref<engine::TextureWidget>> musicImages;

    void OnClick();
    void HomeBtnCallBack();
    void OnRefreshButtonclicked();
    void SoundOnBtnCallBack();
    void OnPopupBtnClicked();
    void OnCameraButtonClicked() {}

    bool foldedOut() const { return flag; }

protected:
    void Start() override;
    void Describe(engine::Describer& d) override;

private:
    void ShowMusicImage(std::size_t index);

    bool flag = false;  // folded out
};

}  // namespace game
