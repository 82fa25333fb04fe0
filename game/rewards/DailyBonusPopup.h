#pragma once
// The daily-gift overview (state DailyBonusPopup), opened from the main menu: one tick per
// bonus list position, shown when that item is owned; the ticks of items still locked keep
// the scene's state. Close goes back without a sound; the wheel button opens the gift wheel.
#include <string_view>
#include <vector>

#include "game/navigation/BasePanel.h"

namespace game {

class DailyBonusPopup final : public BasePanel {
public:
    static constexpr std::string_view kTypeName = "DailyBonusPopup";
    std::string_view TypeName() const override { return kTypeName; }

    template <class D>
    static constexpr void DescribeMethods(D& d) {
        d.Method("OnDailyBonus", engine::Fn<&DailyBonusPopup::OnDailyBonus>);
        d.Method("OnCloseButtonClicked", engine::Fn<&DailyBonusPopup::OnCloseButtonClicked>);
        d.Method("OnWheelButtonClicked", engine::Fn<&DailyBonusPopup::OnWheelButtonClicked>);
    }

    std::vector<engine::Ref<engine::Node>> ticks;  // one per bonus list position

    void OnDailyBonus();
    void OnCloseButtonClicked();
    void OnWheelButtonClicked();

protected:
    void Start() override { OnDailyBonus(); }
    void Describe(engine::Describer& d) override;
};

}  // namespace game
