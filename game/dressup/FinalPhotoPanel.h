#pragma once
// The final photo screen (state FinalPanel), pushed by the dress-up screen's next: the girl in
// the four choices of the game manager, the game-over ad, the final sound after 1 s, balloons
// from 7 s on and every 5 s, the rate-us pop-up after 2.5 s once per run (never once rated),
// and the buttons: photo (CaptureScreenShot), share, home, next dress (one button while some dress
// is locked, another once none is; both go back to the dress choice), more games. Each showing is a
// fresh copy; leaving ends its calls. The rate-us pop-up waits while a picture is being taken or the
// gate is open, so it is never in a picture and never comes between a grown-up and the gate. It
// waits too until the child has taken her photo or has not touched the screen for
// kRateUsQuietSeconds, so that it does not come under a finger on its way to the photo button; and
// for its first moment it takes no touch (menus::PushUnasked).
//
// Share and more games open something outside the game, so they wait behind the grown-ups'
// gate; the share capture is taken at the end of the frame the gate lets it through, with the
// gate gone, the `offButton` nodes hidden and the `onButton` nodes shown for kShareSeconds.
// When the screen is back, a note says where the shared picture went (its file, and whether its
// path is on the clipboard) for kShareNoteSeconds; where the desktop has a file manager, the
// note's button opens the picture's folder in it, behind the gate like every way out.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Task.h"
#include "game/navigation/BasePanel.h"

namespace engine {
class LabelWidget;
class Node;
class TextureWidget;
class TweenPosition;
}  // namespace engine

namespace game {

class CaptureScreenShot;
class GameNavigationController;

class FinalPhotoPanel final : public BasePanel {
public:
    static constexpr std::string_view kTypeName = "FinalPhotoPanel";
    std::string_view TypeName() const override { return kTypeName; }

    template <class D>
    static constexpr void DescribeMethods(D& d) {
        d.Method("OnShareButtonClicked", engine::Fn<&FinalPhotoPanel::OnShareButtonClicked>);
        d.Method("OnHomeButtonClicked", engine::Fn<&FinalPhotoPanel::OnHomeButtonClicked>);
        d.Method("OnNextCharacterButtonClicked", engine::Fn<&FinalPhotoPanel::OnNextCharacterButtonClicked>);
        d.Method("OnLockCharacterClicked", engine::Fn<&FinalPhotoPanel::OnLockCharacterClicked>);
        d.Method("OnMoreGamesButtonClicked", engine::Fn<&FinalPhotoPanel::OnMoreGamesButtonClicked>);
        d.Method("ShowAd", engine::Fn<&FinalPhotoPanel::ShowAd>);
        d.Method("OnFinalSound", engine::Fn<&FinalPhotoPanel::OnFinalSound>);
        d.Method("OnBalloonsUp", engine::Fn<&FinalPhotoPanel::OnBalloonsUp>);
        d.Method("UpdateUiChanges", engine::Fn<&FinalPhotoPanel::UpdateUiChanges>);
        d.Method("ShareAfterGate", engine::Fn<&FinalPhotoPanel::ShareAfterGate>);
        d.Method("OnShowSharedPictureClicked", engine::Fn<&FinalPhotoPanel::OnShowSharedPictureClicked>);
        d.Method("HideShareNote", engine::Fn<&FinalPhotoPanel::HideShareNote>);
    }

    static constexpr std::string_view kScreenName = "Final Screen";
    static constexpr float kRateUsSeconds = 2.5f;
    static constexpr float kRateUsQuietSeconds = 4.0f;
    static constexpr float kFinalSoundSeconds = 1.0f;
    static constexpr float kFirstBalloonsSeconds = 7.0f;
    static constexpr float kBalloonsEverySeconds = 5.0f;
    static constexpr float kShareSeconds = 1.0f;
    static constexpr float kShareNoteSeconds = 8.0f;
    // Entries 1 to 9 of `balloons` rise; entry 0 does not.
    static constexpr int kFirstBalloon = 1, kLastBalloon = 9;

    // The girl's layers: 0 dress, 1 shoes, 2 crown, 3 necklace.
    std::vector<engine::Ref<engine::TextureWidget>> screenItems;
    std::vector<engine::Ref<engine::TweenPosition>> balloons;  // at least 10
    engine::Ref<engine::Node> nextCharacterButton;
    engine::Ref<engine::Node> nextCharacterLocked;
    engine::Ref<engine::Node> moreGamesButton;         // hidden when there are no other games to show
    engine::Ref<CaptureScreenShot> photo;              // the photo button's stage
    std::vector<engine::Ref<engine::Node>> offButton;  // hidden for the share capture
    std::vector<engine::Ref<engine::Node>> onButton;   // shown only for the share capture
    engine::Ref<engine::Node> shareNote;               // where the shared picture went
    engine::Ref<engine::LabelWidget> shareNoteText;
    engine::Ref<engine::Node> showSharedPicture;  // the note's way to the file manager

    void OnShareButtonClicked();
    void OnHomeButtonClicked();
    void OnNextCharacterButtonClicked();
    void OnLockCharacterClicked();
    void OnMoreGamesButtonClicked();

    void ShowAd();
    void OnFinalSound();
    void OnBalloonsUp();
    void UpdateUiChanges();
    // What the share button does once the gate has let it through.
    void ShareAfterGate();
    // The note's button: the picture's folder in the file manager, once the gate lets it through.
    void OnShowSharedPictureClicked();
    void HideShareNote();

protected:
    void Start() override;
    void Describe(engine::Describer& d) override;

private:
    engine::Task ActiveRateUs();
    // Nothing is over the screen and no picture of it is being taken (its buttons are shown).
    bool ScreenIsFree(const GameNavigationController& nav) const;
    engine::Task DeActivePanels(float duration);
    void ShowNextCharacterButtons();
    void ShowShareNote();
    void ShowLayers();
    // Back to the dress choice; from a run that never showed it, by way of the main menu.
    void BackToDressSelection();

    bool lockPref = false;
    std::string showLink_;  // of the share the note tells of
};

}  // namespace game
