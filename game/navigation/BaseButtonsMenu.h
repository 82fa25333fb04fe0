#pragma once
// The corner menu of the in-game screens: a menu button folds a home, a replay and a sound
// button out and in with their position tweens, plus optional back and next buttons. It only
// animates and shows the mute state (GameManager::isSoundPaused); navigation and volume belong
// to the handlers the scene binds beside it. Each press on the menu button closes a press lock
// that toogleEnable opens again, so the scene calls toogleEnable when the fold animation ends.
#include <string_view>

#include "engine/core/Component.h"

namespace game {

class BaseButtonsMenu final : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "BaseButtonsMenu";
    std::string_view TypeName() const override { return kTypeName; }

    template <class D>
    static constexpr void DescribeMethods(D& d) {
        d.Method("OnMenuButtonClicked", engine::Fn<&BaseButtonsMenu::OnMenuButtonClicked>);
        d.Method("OnHomeButtonClicked", engine::Fn<&BaseButtonsMenu::OnHomeButtonClicked>);
        d.Method("OnReplayButtonClicked", engine::Fn<&BaseButtonsMenu::OnReplayButtonClicked>);
        d.Method("OnSoundButtonClicked", engine::Fn<&BaseButtonsMenu::OnSoundButtonClicked>);
        d.Method("toogleEnable", engine::Fn<&BaseButtonsMenu::toogleEnable>);
        d.Method("showNextButton", engine::Fn<&BaseButtonsMenu::showNextButton>);
    }

    static constexpr std::string_view kSoundOnSprite = "button_sound";
    static constexpr std::string_view kSoundOffSprite = "button_mute";

    bool isNextButtonVisible = false;
    bool isBackButtonVisible = false;
    engine::Ref<engine::Node> MenuButton;    // scale tween
    engine::Ref<engine::Node> HomeButton;    // position tween (folded out at its end) and scale tween
    engine::Ref<engine::Node> ReplayButton;  // as HomeButton
    engine::Ref<engine::Node> SoundButton;   // as HomeButton, plus a sprite widget and a button
    engine::Ref<engine::Node> backButton;    // optional
    engine::Ref<engine::Node> nextButton;    // optional

    void OnMenuButtonClicked();
    void OnHomeButtonClicked();
    void OnReplayButtonClicked();
    void OnSoundButtonClicked();
    void toogleEnable() { isEnable = !isEnable; }
    void showNextButton();
    // The press animation: the node's scale tween from its beginning, forward.
    void runScaleTween(engine::Node* node);

protected:
    void Start() override;
    void OnDisable() override;
    void Describe(engine::Describer& d) override;

private:
    void PlayFold(bool forward);
    void ShowSoundSprite(std::string_view spriteName);
    void HideOptionalButtons();

    bool isMenuExpanded = false;
    bool isEnable = true;
};

}  // namespace game
