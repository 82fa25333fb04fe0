#pragma once
// The gift wheel (state DailyBonusWheel), opened from the daily-gift overview: the wheel spins
// and comes to rest on the sector of the gift granted last, whose name then shows under it.
// With "DailyBonusIndex" n, the spin's end turns on by n - 1 sectors; with nothing granted yet
// (n = 0) it rests on the first sector and shows no gift name. A stored n outside 0 to the five
// gifts of the list is read as the nearer end (logged). The cross slides the pop-up away and
// closes it 1 s later.
#include <string>
#include <string_view>
#include <vector>

#include "game/navigation/BasePanel.h"

namespace engine {
class LabelWidget;
class TweenRotation;
}  // namespace engine

namespace game {

class CongratulationPopUp final : public BasePanel {
public:
    static constexpr std::string_view kTypeName = "CongratulationPopUp";
    std::string_view TypeName() const override { return kTypeName; }

    template <class D>
    static constexpr void DescribeMethods(D& d) {
        d.Method("ShowLabelTag", engine::Fn<&CongratulationPopUp::ShowLabelTag>);
        d.Method("CongratulationCrossButtonClicked",
                 engine::Fn<&CongratulationPopUp::CongratulationCrossButtonClicked>);
        d.Method("CongratulationsPopup", engine::Fn<&CongratulationPopUp::CongratulationsPopup>);
    }

    static constexpr float kCloseSeconds = 1.0f;  // the scene's slide-away takes as long

    std::string Daily_Bonus_Index = "DailyBonusIndex";
    engine::Ref<engine::TweenRotation> circle;  // the wheel's spin
    engine::Ref<engine::LabelWidget> label;
    engine::Ref<engine::LabelWidget> itemTag;
    int numberOfItems = 1;               // sectors
    std::vector<std::string> itemNames;  // one per sector

    // The sector the spin ends on: the gift granted last, or the first with none granted.
    int restingSector() const { return restingSector_; }

    void ShowLabelTag();
    void CongratulationCrossButtonClicked();
    void CongratulationsPopup();

protected:
    void Start() override;
    void Describe(engine::Describer& d) override;

private:
    int restingSector_ = 0;
    bool showTag_ = false;
};

}  // namespace game
