#include "game/rewards/CongratulationPopUp.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/services/Clock.h"
#include "engine/services/Log.h"
#include "engine/services/PrefsStore.h"
#include "engine/services/Translate.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Widget.h"
#include "game/menus/MenuCalls.h"
#include "game/rewards/DailyBonusBrenvo.h"

namespace game {

void CongratulationPopUp::Start() {
    if (numberOfItems < 1) {
        log().Error("CongratulationPopUp: the wheel has " + std::to_string(numberOfItems) +
                    " sectors; it is read as 1");
        numberOfItems = 1;
    }
    const int stored = services().prefs->GetInt(Daily_Bonus_Index, 0);
    // Counts gifts granted: never below none, never above the whole list.
    const int n = std::clamp(stored, 0, static_cast<int>(DailyBonusBrenvo::kBonusItemCount));
    if (n != stored)
        log().Warning("CongratulationPopUp: \"DailyBonusIndex\" holds " + std::to_string(stored) +
                      ", outside the list; the wheel reads " + std::to_string(n));
    if (label) label->node().SetActive(false);
    if (itemTag) itemTag->node().SetActive(false);
    if (prize) prize->node().SetActive(false);
    if (whenLabel) whenLabel->node().SetActive(false);

    DailyBonusBrenvo* bonus = DailyBonusBrenvo::Instance(world());
    const std::optional<int> won = bonus ? bonus->TakeSpin() : std::nullopt;
    if (won && n >= 1) {
        // The grant wrote n = its position + 1.
        spins_ = true;
        restingSector_ = n - 1;
        ShowGift(restingSector_);
        if (label) label->text = engine::Tr(kWonText);
        if (circle) circle->to.z += static_cast<float>((360 / numberOfItems) * restingSector_);
        return;
    }
    const std::optional<DailyBonusBrenvo::Upcoming> next =
        bonus ? bonus->UpcomingGift() : std::optional<DailyBonusBrenvo::Upcoming>();
    if (!next) {
        if (label) label->text = engine::Tr(kAllOwnedText);
        StandStill(numberOfItems - 1, std::nullopt);
        return;
    }
    if (label) label->text = engine::Tr(kNextText);
    if (whenLabel) {
        whenLabel->text =
            next->due ? DailyBonusBrenvo::WhenText(services().clock->Now(), *next->due) : engine::Tr("soon");
        whenLabel->node().SetActive(true);
    }
    StandStill(next->position, next->position);
}

void CongratulationPopUp::ShowGift(int position) {
    const auto at = static_cast<std::size_t>(position);
    showTag_ = at < itemNames.size();
    if (itemTag) itemTag->text = showTag_ ? engine::Tr(itemNames[at]) : std::string();
    const DailyBonusBrenvo* bonus = DailyBonusBrenvo::Instance(world());
    showPrize_ = bonus && at < bonus->itemsTextures.size() && bonus->itemsTextures[at];
    if (prize && showPrize_) prize->SetTexture(bonus->itemsTextures[at]);
}

void CongratulationPopUp::StandStill(int sector, std::optional<int> gift) {
    restingSector_ = std::clamp(sector, 0, numberOfItems - 1);
    if (gift) ShowGift(*gift);
    if (circle) {
        circle->to.z = circle->from.z + static_cast<float>((360 / numberOfItems) * restingSector_);
        circle->Sample(1);
        circle->SetEnabled(false);
    }
    ShowLabelTag();
}

void CongratulationPopUp::ShowLabelTag() {
    if (label) label->node().SetActive(true);
    if (itemTag) itemTag->node().SetActive(showTag_);
    if (prize) prize->node().SetActive(showPrize_);
}

void CongratulationPopUp::CongratulationCrossButtonClicked() {
    menus::PlayClick(world());
    if (auto* slide = GetComponent<engine::TweenPosition>()) slide->PlayReverse();
    // The pop waits for the slide, as popping at once would cut it off. It is scheduled even when
    // the node has no slide tween, so the pop-up still closes.
    Invoke<&CongratulationPopUp::CongratulationsPopup>(kCloseSeconds);
}

void CongratulationPopUp::CongratulationsPopup() {
    if (auto* nav = menus::Navigation(world(), kTypeName)) nav->PopMenu();
}

void CongratulationPopUp::Describe(engine::Describer& d) {
    d.Field("Daily_Bonus_Index", Daily_Bonus_Index);
    d.Field("circle", circle);
    d.Field("label", label);
    d.Field("itemTag", itemTag);
    d.Field("prize", prize);
    d.Field("whenLabel", whenLabel);
    d.Field("numberOfItems", numberOfItems);
    d.Field("itemNames", itemNames);
    d.Field("restingSector", restingSector_);
    d.Field("spinning", spins_);
    // What the child reads on the right half once the wheel rests.
    d.fields().emplace("shown", [this] {
        nlohmann::json shown = nlohmann::json::object();
        const auto text = [](const engine::Ref<engine::LabelWidget>& l) {
            return l && l->node().activeSelf() ? nlohmann::json(l->text) : nlohmann::json();
        };
        shown["label"] = text(label);
        shown["gift"] = text(itemTag);
        shown["when"] = text(whenLabel);
        shown["picture"] = prize && prize->node().activeSelf() && prize->texture()
                               ? nlohmann::json(prize->texture()->path)
                               : nlohmann::json();
        return shown;
    });
    DescribeMethods(d);
    BasePanel::Describe(d);
}

}  // namespace game
