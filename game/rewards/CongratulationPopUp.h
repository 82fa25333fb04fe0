#pragma once
// The gift wheel (state DailyBonusWheel), opened from the daily-gift overview. While a gift
// granted at this launch has its turn to come (DailyBonusBrenvo::TakeSpin), the wheel spins and
// comes to rest on that gift's sector, and then shows it large with its name ("It's yours!"); the
// grant was saved before the spin began. That turn is the only one: otherwise the wheel stands
// still on the gift still to come, shown with its name and when it comes, or, with every gift
// owned, on the last. With "DailyBonusIndex" n after a grant, the spin's end turns on by n - 1
// sectors; a stored n outside 0 to the five gifts of the list is read as the nearer end (logged).
// The cross slides the pop-up away and closes it 1 s later.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/services/Translate.h"
#include "game/navigation/BasePanel.h"

namespace engine {
class LabelWidget;
class TextureWidget;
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
    static constexpr const char* kWonText = engine::TrLater("It's yours!");
    static constexpr const char* kNextText = engine::TrLater("Next gift");
    static constexpr const char* kAllOwnedText = engine::TrLater("Every gift is yours!");

    std::string Daily_Bonus_Index = "DailyBonusIndex";
    engine::Ref<engine::TweenRotation> circle;   // the wheel's spin
    engine::Ref<engine::LabelWidget> label;      // what the gift is to her: won, or to come
    engine::Ref<engine::LabelWidget> itemTag;    // its name
    engine::Ref<engine::TextureWidget> prize;    // its picture, large
    engine::Ref<engine::LabelWidget> whenLabel;  // when a gift to come comes
    int numberOfItems = 1;                       // sectors
    std::vector<std::string> itemNames;          // one per sector

    // The sector the wheel rests on.
    int restingSector() const { return restingSector_; }
    bool spinning() const { return spins_; }

    void ShowLabelTag();
    void CongratulationCrossButtonClicked();
    void CongratulationsPopup();

protected:
    void Start() override;
    void Describe(engine::Describer& d) override;

private:
    // Rests at once on `sector`, showing `gift` (none: no gift to show).
    void StandStill(int sector, std::optional<int> gift);
    void ShowGift(int position);

    int restingSector_ = 0;
    bool spins_ = false;
    bool showTag_ = false;
    bool showPrize_ = false;
};

}  // namespace game
