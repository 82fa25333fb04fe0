#include "game/rewards/CongratulationPopUp.h"

#include <algorithm>

#include "engine/core/World.h"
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
    // Before the first gift there is no sector n - 1: the wheel rests on the first, unnamed.
    restingSector_ = n >= 1 ? n - 1 : 0;
    showTag_ = n >= 1 && static_cast<std::size_t>(n - 1) < itemNames.size();
    if (circle) circle->to.z += static_cast<float>((360 / numberOfItems) * restingSector_);
    if (itemTag) itemTag->text = showTag_ ? engine::Tr(itemNames[static_cast<std::size_t>(n - 1)]) : std::string();
}

void CongratulationPopUp::ShowLabelTag() {
    if (label) label->node().SetActive(true);
    if (itemTag) itemTag->node().SetActive(showTag_);
}

void CongratulationPopUp::CongratulationCrossButtonClicked() {
    menus::PlayClick(world());
    if (auto* slide = GetComponent<engine::TweenPosition>()) slide->PlayReverse();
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
    d.Field("numberOfItems", numberOfItems);
    d.Field("itemNames", itemNames);
    d.Field("restingSector", restingSector_);
    DescribeMethods(d);
    BasePanel::Describe(d);
}

}  // namespace game
