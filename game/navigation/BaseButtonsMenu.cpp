/*
 * Turns button presses into tweens and sprite changes. Start resets the fold flag and the press
 * lock and shows the mute picture if sound is paused. A press on the menu button flips the fold
 * flag, and PlayFold runs the three position tweens in the direction it gives. The sound button
 * flips the flag held by GameManager, and ShowSoundSprite draws the result.
 */
#include "game/navigation/BaseButtonsMenu.h"

#include <string>

#include "engine/services/Log.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Widget.h"
#include "game/core/GameManager.h"

namespace game {

void BaseButtonsMenu::Start() {
    isMenuExpanded = false;
    isEnable = true;
    HideOptionalButtons();
    // Only the paused case needs a change here; otherwise the button keeps the picture the scene
    // gave it.
    if (GameManager* gm = Singleton<GameManager>::Instance(world()); gm && gm->isSoundPaused)
        ShowSoundSprite(kSoundOffSprite);
}

void BaseButtonsMenu::OnDisable() {
    // Folding in goes through the press handler, so flag, lock and tweens change just as for a
    // press.
    if (isMenuExpanded) OnMenuButtonClicked();
    HideOptionalButtons();
}

// Only hides: a button whose visible flag is true keeps the active state it has.
void BaseButtonsMenu::HideOptionalButtons() {
    if (!isBackButtonVisible && backButton) backButton->SetActive(false);
    if (!isNextButtonVisible && nextButton) nextButton->SetActive(false);
}

void BaseButtonsMenu::OnMenuButtonClicked() {
    if (!isEnable) return;
    isEnable = !isEnable;
    runScaleTween(MenuButton.get());
    // Flipped before PlayFold, which needs the new value: false becomes true, and the tweens play
    // forward to the folded-out position.
    isMenuExpanded = !isMenuExpanded;
    PlayFold(isMenuExpanded);
    log().Log("Menu Button Clicked");
}

void BaseButtonsMenu::PlayFold(bool forward) {
    for (engine::Node* button : {HomeButton.get(), ReplayButton.get(), SoundButton.get()}) {
        if (!button) continue;
        if (auto* tween = button->GetComponent<engine::TweenPosition>()) tween->Play(forward);
    }
}

void BaseButtonsMenu::OnHomeButtonClicked() {
    runScaleTween(HomeButton.get());
    log().Log("Home Button Clicked");
}

void BaseButtonsMenu::OnReplayButtonClicked() {
    runScaleTween(ReplayButton.get());
    log().Log("Replay Button Clicked");
}

void BaseButtonsMenu::OnSoundButtonClicked() {
    if (GameManager* gm = Singleton<GameManager>::Instance(world())) {
        // The picture follows the new value: false becomes true and "button_mute" is shown.
        gm->isSoundPaused = !gm->isSoundPaused;
        ShowSoundSprite(gm->isSoundPaused ? kSoundOffSprite : kSoundOnSprite);
    }
    runScaleTween(SoundButton.get());
}

void BaseButtonsMenu::ShowSoundSprite(std::string_view spriteName) {
    engine::Node* sound = SoundButton.get();
    if (!sound) return;
    if (auto* sprite = sound->GetComponent<engine::SpriteWidget>()) sprite->SetSpriteName(spriteName);
    if (auto* button = sound->GetComponent<engine::Button>()) {
        const std::string name(spriteName);
        // All four button states get the same name, so hovering or pressing does not bring back
        // the other picture.
        button->disabledSprite = name;
        button->pressedSprite = name;
        button->hoverSprite = name;
        button->normalSprite = name;
    }
}

void BaseButtonsMenu::showNextButton() {
    if (nextButton) nextButton->SetActive(true);
}

void BaseButtonsMenu::runScaleTween(engine::Node* node) {
    if (!node) return;
    if (auto* tween = node->GetComponent<engine::TweenScale>()) {
        // Without the reset, a second press would start from where the last run ended.
        tween->ResetToBeginning();
        tween->PlayForward();
    }
}

void BaseButtonsMenu::Describe(engine::Describer& d) {
    d.Field("isMenuExpanded", isMenuExpanded);
    d.Field("isEnable", isEnable);
    d.Field("isNextButtonVisible", isNextButtonVisible);
    d.Field("isBackButtonVisible", isBackButtonVisible);
    d.Field("MenuButton", MenuButton);
    d.Field("HomeButton", HomeButton);
    d.Field("ReplayButton", ReplayButton);
    d.Field("SoundButton", SoundButton);
    d.Field("backButton", backButton);
    d.Field("nextButton", nextButton);
    DescribeMethods(d);
}

}  // namespace game
