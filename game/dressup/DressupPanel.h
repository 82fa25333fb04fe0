#pragma once
// The dress-up screen (state DressupPanel), pushed when machine stitching ends: the girl in the
// dress just sewn, four category buttons that each open one of four side grids (dresses, shoes,
// necklaces, crowns), and next to the final photo. Each cell of a grid stands for the item of the
// same place in its category's map, its first child being the item's lock mark; the grid's
// delete cell passes "Delete".
//
// Start, in order: the sewn dress (dressSelectionIndex) goes on and is stored as dressIndex; the
// shoes, necklace and crown layers show the choices the game manager holds (none: no picture),
// so the screen pictures exactly what the final photo will; the lock marks of the four grids
// are brought up to date; the screen view "DressUp Screen" is logged.
//
// A tap on an unlocked cell plays the sparkles and the second button sound, puts the item on
// (the layer swaps its picture, keeping its size) and stores its key; a locked cell fills the
// reward context and opens the watch-video pop-up, changing nothing. Delete takes the item off:
// the dress goes back to the sewn one, the others leave their layer empty and store none.
#include <string>
#include <string_view>
#include <vector>

#include "game/navigation/BasePanel.h"

namespace engine {
class TextureWidget;
}

namespace game {

class BaseItem;

class DressupPanel final : public BasePanel {
public:
    static constexpr std::string_view kTypeName = "DressupPanel";
    std::string_view TypeName() const override { return kTypeName; }

    template <class D>
    static constexpr void DescribeMethods(D& d) {
        d.Method("OnDressButtonClicked", engine::Fn<&DressupPanel::OnDressButtonClicked>);
        d.Method("OnShoesButtonClicked", engine::Fn<&DressupPanel::OnShoesButtonClicked>);
        d.Method("OnNecklessButtonClicked", engine::Fn<&DressupPanel::OnNecklessButtonClicked>);
        d.Method("OnCrownsButtonClicked", engine::Fn<&DressupPanel::OnCrownsButtonClicked>);
        d.Method("OnDressSelectionClicked", engine::Fn<&DressupPanel::OnDressSelectionClicked>);
        d.Method("OnShoesSelectionClicked", engine::Fn<&DressupPanel::OnShoesSelectionClicked>);
        d.Method("OnNecklessSelectionClicked", engine::Fn<&DressupPanel::OnNecklessSelectionClicked>);
        d.Method("OnCrownSelectionClicked", engine::Fn<&DressupPanel::OnCrownSelectionClicked>);
        d.Method("OnNextButtonClicked", engine::Fn<&DressupPanel::OnNextButtonClicked>);
        d.Method("UpdateUiChanges", engine::Fn<&DressupPanel::UpdateUiChanges>);
        d.Method("RewardUser", engine::Fn<&DressupPanel::RewardUser>);
        d.Method("InitializeDressArray", engine::Fn<&DressupPanel::InitializeDressArray>);
        d.Method("InitializeShoesArray", engine::Fn<&DressupPanel::InitializeShoesArray>);
        d.Method("InitializeNecklessArray", engine::Fn<&DressupPanel::InitializeNecklessArray>);
        d.Method("InitializeCrownsArray", engine::Fn<&DressupPanel::InitializeCrownsArray>);
    }

    static constexpr std::string_view kScreenName = "DressUp Screen";
    static constexpr std::string_view kDelete = "Delete";

    // The categories, in the order of sideGrids and of the lock-mark refresh.
    enum Category { kDress = 0, kShoes = 1, kNeckless = 2, kCrowns = 3, kCategoryCount = 4 };

    std::vector<engine::Ref<engine::Node>> sideGrids;  // by Category
    engine::Ref<engine::TextureWidget> dress;
    engine::Ref<engine::TextureWidget> shoes;
    engine::Ref<engine::TextureWidget> neckless;
    engine::Ref<engine::TextureWidget> crowns;
    std::vector<engine::Ref<engine::Node>> dressInGrid;
    // The dress cells' pictures, in catalogue order: each dress in the fabric last chosen for it.
    std::vector<engine::Ref<engine::TextureWidget>> dressPictureInGrid;
    std::vector<engine::Ref<engine::Node>> shoesInGrid;
    std::vector<engine::Ref<engine::Node>> necklessInGrid;
    std::vector<engine::Ref<engine::Node>> crownsInGrid;

    void OnDressButtonClicked() { OpenGrid(kDress); }
    void OnShoesButtonClicked() { OpenGrid(kShoes); }
    void OnNecklessButtonClicked() { OpenGrid(kNeckless); }
    void OnCrownsButtonClicked() { OpenGrid(kCrowns); }
    void OnDressSelectionClicked(std::string_view name) { Select(kDress, name); }
    void OnShoesSelectionClicked(std::string_view name) { Select(kShoes, name); }
    void OnNecklessSelectionClicked(std::string_view name) { Select(kNeckless, name); }
    void OnCrownSelectionClicked(std::string_view name) { Select(kCrowns, name); }
    void OnNextButtonClicked();
    // After a reward: the lock marks of the four grids, the item not put on.
    void UpdateUiChanges();
    // Unlocks the item tapped last, then as UpdateUiChanges; offered to the scene.
    void RewardUser();
    void InitializeDressArray() { InitializeArray(kDress); }
    void InitializeShoesArray() { InitializeArray(kShoes); }
    void InitializeNecklessArray() { InitializeArray(kNeckless); }
    void InitializeCrownsArray() { InitializeArray(kCrowns); }

protected:
    void Start() override;
    void Describe(engine::Describer& d) override;

private:
    void OpenGrid(Category category);
    void Select(Category category, std::string_view name);
    void TakeOff(Category category);
    void InitializeArray(Category category);

    BaseItem* itemsToUnlock = nullptr;  // the item of the cell tapped last, locked or not
    int tempDress = 0;                  // the dress that was sewn
    std::string tempDressIndex;         // the same as decimal text; empty until the screen starts
};

}  // namespace game
