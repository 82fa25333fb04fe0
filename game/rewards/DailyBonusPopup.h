#pragma once
// The daily-gift overview (state DailyBonusPopup), opened from the main menu: one tick per
// bonus list position, shown when that item is owned; the ticks of items still locked keep
// the scene's state. Today's cell is marked (the gift claimed today, else the one waited for),
// and the gift still to come says when it comes ("in 6 hours"). The wheel button opens the gift
// wheel; it calls for a spin only while a gift granted at this launch has its turn to come.
// Close goes back without a sound.
#include <string_view>
#include <vector>

#include "engine/services/Translate.h"
#include "game/navigation/BasePanel.h"

namespace engine {
class LabelWidget;
class Tween;
}  // namespace engine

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

    static constexpr const char* kTodayText = engine::TrLater("Today");

    // One per bonus list position, set in the scene.
    std::vector<engine::Ref<engine::Node>> ticks;
    std::vector<engine::Ref<engine::Node>> todayMarks;         // shown on today's cell only
    std::vector<engine::Ref<engine::LabelWidget>> dayLabels;   // "Day 2"; today's reads "Today"
    std::vector<engine::Ref<engine::LabelWidget>> whenLabels;  // shown on the gift still to come
    engine::Ref<engine::Node> spinCall;                        // "Spin!": shown while a spin is due
    engine::Ref<engine::Tween> spinPulse;                      // the wheel button's call, likewise

    void OnDailyBonus();
    void OnCloseButtonClicked();
    void OnWheelButtonClicked();

protected:
    void Start() override;
    // The wheel above takes the spin: the call goes.
    void Update() override;
    void Describe(engine::Describer& d) override;

private:
    void MarkTodayAndNext();

    int today_ = -1, next_ = -1;
    bool spinOffered_ = false;
};

}  // namespace game
