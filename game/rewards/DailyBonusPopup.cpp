#include "game/rewards/DailyBonusPopup.h"

#include "engine/core/World.h"
#include "engine/services/Clock.h"
#include "engine/services/Translate.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Widget.h"
#include "game/core/BaseItem.h"
#include "game/core/GameManager.h"
#include "game/menus/MenuCalls.h"
#include "game/rewards/DailyBonusBrenvo.h"

namespace game {

void DailyBonusPopup::Start() {
    OnDailyBonus();
    MarkTodayAndNext();
}

void DailyBonusPopup::Update() {
    if (!spinOffered_) return;
    const DailyBonusBrenvo* bonus = DailyBonusBrenvo::Instance(world());
    if (!bonus || !bonus->giftToSpin()) MarkTodayAndNext();
}

void DailyBonusPopup::OnDailyBonus() {
    GameManager* gm = Singleton<GameManager>::Instance(world());
    if (!gm) return;
    const auto& bonus = DailyBonusBrenvo::BonusItems();
    // Stops at the shorter of the two lists, so a scene with fewer ticks leaves the last items
    // unmarked. Ticks are switched on here and not off.
    for (std::size_t p = 0; p < bonus.size() && p < ticks.size(); ++p) {
        const BaseItem* item = bonus[p].Find(*gm);
        if (item && !item->isLocked() && ticks[p]) ticks[p]->SetActive(true);
    }
}

void DailyBonusPopup::MarkTodayAndNext() {
    const DailyBonusBrenvo* bonus = DailyBonusBrenvo::Instance(world());
    const std::optional<DailyBonusBrenvo::Upcoming> upcoming =
        bonus ? bonus->UpcomingGift() : std::optional<DailyBonusBrenvo::Upcoming>();
    next_ = upcoming ? upcoming->position : -1;
    const std::optional<int> claimed = bonus ? bonus->ClaimedToday() : std::nullopt;
    // Nothing claimed today: today's is the gift she waits for.
    today_ = claimed ? *claimed : next_;
    spinOffered_ = bonus && bonus->giftToSpin().has_value();

    for (std::size_t p = 0; p < todayMarks.size(); ++p)
        if (todayMarks[p]) todayMarks[p]->SetActive(static_cast<int>(p) == today_);
    if (today_ >= 0 && static_cast<std::size_t>(today_) < dayLabels.size() && dayLabels[today_])
        dayLabels[today_]->text = engine::Tr(kTodayText);
    for (std::size_t p = 0; p < whenLabels.size(); ++p) {
        if (!whenLabels[p]) continue;
        const bool next = static_cast<int>(p) == next_;
        whenLabels[p]->node().SetActive(next);
        if (next)
            whenLabels[p]->text = upcoming->due ? DailyBonusBrenvo::WhenText(services().clock->Now(), *upcoming->due)
                                                : engine::Tr("soon");
    }
    if (spinCall) spinCall->SetActive(spinOffered_);
    if (spinPulse) spinPulse->SetEnabled(spinOffered_);
}

void DailyBonusPopup::OnCloseButtonClicked() {
    if (auto* nav = menus::Navigation(world(), kTypeName)) nav->PopMenu();
}

void DailyBonusPopup::OnWheelButtonClicked() {
    menus::PlayClick(world());
    if (auto* nav = menus::Navigation(world(), kTypeName)) nav->PushPanel(GameState::DailyBonusWheel);
}

void DailyBonusPopup::Describe(engine::Describer& d) {
    d.Field("ticks", ticks);
    d.Field("todayMarks", todayMarks);
    d.Field("dayLabels", dayLabels);
    d.Field("whenLabels", whenLabels);
    d.Field("spinCall", spinCall);
    d.Field("today", today_);
    d.Field("next", next_);
    d.Field("spinOffered", spinOffered_);
    d.fields().emplace("ticked", [this] {
        nlohmann::json shown = nlohmann::json::array();
        for (const auto& tick : ticks) shown.push_back(tick && tick->activeSelf());
        return shown;
    });
    d.fields().emplace("when", [this] {
        for (const auto& label : whenLabels)
            if (label && label->node().activeSelf()) return nlohmann::json(label->text);
        return nlohmann::json();
    });
    DescribeMethods(d);
    BasePanel::Describe(d);
}

}  // namespace game
