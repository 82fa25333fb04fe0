#pragma once
// What both dress selection screens share (SelectionScreenPanel, the measurement screen, and
// DressSelectionScript): the grid of the nine dresses, cell i for the i-th key of the dress map
// with its lock mark as child 0, the large picture of the chosen dress and the next button.
//
// A tap on an unlocked dress shows it large and makes it the dress of this play-through
// (dressSelectionIndex, and the log line "Cloth num " with its number); a tap on a locked one
// fills the reward context ("Congratz/Dresses/" + key, "Dress") and opens the watch-video
// pop-up, the chosen dress unchanged. A reward's "UpdateUiChanges" hides the unlocked dress's
// mark on the open screen, and the dress she tapped to unlock, now hers, becomes the chosen one.
//
// What the next button sews is always in sight: from the screen's start the large picture
// shows the dress of dressSelectionIndex and chosenMark stands on its cell; both follow every
// change of the choice. Every dress is shown in the fabric last chosen for it.
#include <string_view>
#include <vector>

#include "game/navigation/BasePanel.h"

namespace engine {
class TextureWidget;
}

namespace game {

class BaseItem;

class DressGridPanel : public BasePanel {
public:
    template <class D>
    static constexpr void DescribeMethods(D& d) {
        d.Method("OnButtonClicked", engine::Fn<&DressGridPanel::OnButtonClicked>);
        d.Method("OnNextButtonClicked", engine::Fn<&DressGridPanel::OnNextButtonClicked>);
        d.Method("InitializeDressArray", engine::Fn<&DressGridPanel::InitializeDressArray>);
        d.Method("UpdateUiChanges", engine::Fn<&DressGridPanel::UpdateUiChanges>);
        d.Method("RewardUser", engine::Fn<&DressGridPanel::RewardUser>);
    }

    static constexpr std::string_view kDressPath = "Dress/";
    static constexpr std::string_view kUnlockPicturePath = "Congratz/Dresses/";
    static constexpr std::string_view kCaption = "Dress";

    engine::Ref<engine::Node> skipBtn;                   // hidden in the scene
    engine::Ref<engine::TextureWidget> dressOnScreen;    // the large picture of the chosen dress
    std::vector<engine::Ref<engine::Node>> dressInGrid;  // the cells, in catalogue order
    // The cells' pictures, in catalogue order: each dress in the fabric last chosen for it.
    std::vector<engine::Ref<engine::TextureWidget>> dressPictureInGrid;
    engine::Ref<engine::Node> chosenMark;  // put on the chosen dress's cell

    // A cell was tapped; `name` is its dress's map key ("0" to "8").
    void OnButtonClicked(std::string_view name);
    // On to her fabric for the dress chosen last (FabricChooser), then the sewing.
    void OnNextButtonClicked();
    // Hides the lock marks of the unlocked dresses; never shows one.
    void InitializeDressArray();
    void UpdateUiChanges();
    // Unlocks the dress tapped last; offered to the scene, nothing in the game calls it.
    void RewardUser();

protected:
    // Derived panels call this when they start: the large picture and the mark show the dress
    // the next button will sew.
    void ShowChosenDress();
    // Derived panels describe their own fields and then call this.
    void Describe(engine::Describer& d) override;

private:
    // Makes the unlocked dress of this number the chosen one, in sight.
    void Choose(int number);
    BaseItem* itemsToUnlock = nullptr;  // the dress tapped last, locked or not
};

}  // namespace game
