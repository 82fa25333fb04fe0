#pragma once
// The main menu (state MainMenu): play, sound on/off, privacy notice, feedback (rate-us pop-up),
// daily bonus, more games, and any other screen a button opens by its state (the photo album). Each showing is a fresh
// copy, so its start-time set-up runs every time the menu appears: without consent it sends the player to the consent
// pop-up, it hides the banner, shows the sound face that matches the listener volume, hides the more-games button when
// there is no link for it, and logs its screen view. Sound on/off is the global listener volume (1 or 0); it is not
// stored.
#include <string_view>

#include "engine/core/Object.h"
#include "game/navigation/BasePanel.h"

namespace engine {
class Node;
}

namespace game {

class MainMenuPanel final : public BasePanel {
public:
    static constexpr std::string_view kTypeName = "MainMenuPanel";
    std::string_view TypeName() const override { return kTypeName; }

    template <class D>
    static constexpr void DescribeMethods(D& d) {
        d.Method("OnPlayButtonClicked", engine::Fn<&MainMenuPanel::OnPlayButtonClicked>);
        d.Method("OnPrivacyPolicyButtonClicked", engine::Fn<&MainMenuPanel::OnPrivacyPolicyButtonClicked>);
        d.Method("OnSoundButtonClickecd", engine::Fn<&MainMenuPanel::OnSoundButtonClickecd>);
        d.Method("OnFeedBackClicked", engine::Fn<&MainMenuPanel::OnFeedBackClicked>);
        d.Method("OnDailybonusClicked", engine::Fn<&MainMenuPanel::OnDailybonusClicked>);
        d.Method("OnMoreGamesButtonClicked", engine::Fn<&MainMenuPanel::OnMoreGamesButtonClicked>);
        d.Method("OnOpenClicked", engine::Fn<&MainMenuPanel::OnOpenClicked>);
    }

    static constexpr std::string_view kScreenName = "MainMenu Screen";

    engine::Ref<engine::Node> soundOn;   // the sound-on face of the sound button
    engine::Ref<engine::Node> soundOff;  // the sound-off face
    engine::Ref<engine::Node> moreGamesButton;

    void OnPlayButtonClicked();
    void OnPrivacyPolicyButtonClicked();
    // Changes the volume first and plays the click after, so muting is silent.
    void OnSoundButtonClickecd();
    void OnFeedBackClicked();
    void OnDailybonusClicked();
    void OnMoreGamesButtonClicked();
    // Opens the screen of a state, given by its name (the builder binds GameStateName(state)):
    // one button of the menu opens a new screen with no handler of its own.
    void OnOpenClicked(std::string_view state);

protected:
    void Start() override;
    void Describe(engine::Describer& d) override;

private:
    void ShowSoundFace(bool on);

    bool isPressed = false;  // the sound is on, as far as this button knows
};

}  // namespace game
