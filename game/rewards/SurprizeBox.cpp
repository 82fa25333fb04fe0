#include "game/rewards/SurprizeBox.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/services/Log.h"
#include "engine/services/PrefsStore.h"
#include "engine/tween/Tween.h"
#include "game/core/BaseItem.h"
#include "game/core/GameManager.h"
#include "game/menus/MenuCalls.h"
#include "game/navigation/BasePanel.h"
#include "game/navigation/GameNavigationController.h"
#include "game/rewards/EmitShineParticles.h"
#include "game/rewards/RewardShow.h"
#include "game/rewards/RewardUnlocker.h"
#include "game/services/AdvertisementManager.h"

namespace game {

void SurprizeBox::Start() {
    itemsToUnlock_.clear();
    if (GameManager* gm = Singleton<GameManager>::Instance(world())) {
        for (const CatalogueItem& entry : items) {
            if (BaseItem* item = entry.Find(*gm)) {
                itemsToUnlock_.push_back(item);
            } else {
                log().Error("SurprizeBox: the catalogue has no " + std::string(entry.Caption()) + " " +
                            engine::Quoted(entry.key) + "; the box skips it");
            }
        }
    }
    itemsToUnlockCount_ = static_cast<int>(itemsToUnlock_.size());

    const int p = AdvancePastUnlocked();
    node().SetActive(false);
    if (p >= itemsToUnlockCount_) return;
    if (surprizeBoxUsed_) return;
    AdvertisementManager* ads = AdvertisementManager::Instance(world());
    const bool firstSession = !ads || !ads->firstSessionPlayed();
    Invoke<&SurprizeBox::TurnOnIcon>(firstSession ? kFirstSessionDelaySeconds : kLaterSessionDelaySeconds);
}

int SurprizeBox::AdvancePastUnlocked() {
    engine::PrefsStore& prefs = *services().prefs;
    int p = prefs.GetInt(kItemsKey, 0);
    if (p < 0) {
        log().Warning("SurprizeBox: \"SBOX_ITEMS\" holds " + std::to_string(p) +
                      "; the box starts from its first item");
        p = 0;
    }
    while (p < itemsToUnlockCount_ && !itemsToUnlock_[static_cast<std::size_t>(p)]->isLocked()) ++p;
    prefs.SetInt(kItemsKey, p);
    prefs.Save();
    return p;
}

void SurprizeBox::TurnOnIcon() {
    if (EmitShineParticles* shine = EmitShineParticles::Instance(world())) shine->EmitTheParticles();
    node().SetActive(true);
    Invoke<&SurprizeBox::TurnOffIcon>(kShownSeconds);
    CallOut();
}

bool SurprizeBox::OnTopScreen() {
    // The reward show plays over every screen without a state of its own.
    if (world().FindObjectOfType<RewardShow>()) return false;
    const BasePanel* panel = nullptr;
    for (const engine::Node* n = &node(); n && !panel; n = n->parent()) panel = n->GetComponent<BasePanel>();
    const GameNavigationController* nav = GameNavigationController::Instance(world());
    return !panel || !nav || nav->navigationStack().empty() || nav->navigationStack().back() == panel->state;
}

void SurprizeBox::CallOut() {
    Invoke<&SurprizeBox::CallOut>(kCallEverySeconds);
    // Under a pop-up (its own offer, the reward show) it keeps quiet.
    if (!OnTopScreen()) return;
    ++calls_;
    if (auto* voice = GetComponent<engine::AudioSource>(); voice && callSound) {
        voice->clip = callSound;
        voice->loop = false;
        voice->Play();
    }
}

void SurprizeBox::TurnOffIcon() {
    CancelInvoke<&SurprizeBox::CallOut>();
    if (auto* scale = GetComponent<engine::TweenScale>()) scale->PlayReverse();
    Invoke<&SurprizeBox::TurnOffSurprizeBox>(kShrinkSeconds);
}

void SurprizeBox::TurnOffSurprizeBox() {
    CancelInvoke<&SurprizeBox::CallOut>();
    surprizeBoxUsed_ = true;
    node().SetActive(false);
}

void SurprizeBox::OnSurprizeBoxClicked() {
    menus::PlayClick(world());
    surprizeBoxClick_ = true;
    // The place is worked out again because items may have been unlocked since the box started.
    const int p = AdvancePastUnlocked();
    if (p >= itemsToUnlockCount_) return;
    const auto at = static_cast<std::size_t>(p);
    if (at >= categoriesText.size() || at >= categoriesTextures.size())
        log().Error("SurprizeBox: no caption or picture for list position " + std::to_string(p));
    if (RewardUnlocker* context = Singleton<RewardUnlocker>::Instance(world()))
        context->SetContext(itemsToUnlock_[at], at < categoriesTextures.size() ? categoriesTextures[at] : nullptr,
                            at < categoriesText.size() ? categoriesText[at] : std::string());
    // Only remembered here: an offer for position 2 keeps 3 ready, and the preference changes to 3
    // when the reward comes.
    surprizeBoxItemIndex_ = p + 1;
    if (auto* nav = menus::Navigation(world(), kTypeName)) nav->PushPanel(GameState::WatchVideoPopUp);
}

void SurprizeBox::RewardUser() {
    // The ad network calls this on each box it finds, so a box without a pending offer must ignore
    // it.
    if (!surprizeBoxClick_) return;
    services().prefs->SetInt(kItemsKey, surprizeBoxItemIndex_);
    TurnOffSurprizeBox();
}

// Reached by broadcast under this name, from the watch-video pop-up's cancel button and from the
// ad manager when no video is ready. Lowering the flag keeps a later reward for another offer from
// moving this box's place.
void SurprizeBox::ToggleSurprizeBoxClicked() {
    if (surprizeBoxClick_) surprizeBoxClick_ = false;
}

void SurprizeBox::Describe(engine::Describer& d) {
    d.Field("categoriesText", categoriesText);
    d.Field("itemsToUnlockCount", itemsToUnlockCount_);
    d.Field("surprizeBoxUsed", surprizeBoxUsed_);
    d.Field("surprizeBoxClick", surprizeBoxClick_);
    d.Field("surprizeBoxItemIndex", surprizeBoxItemIndex_);
    d.Field("calls", calls_);
    d.fields().emplace("itemsToUnlock", [this] {
        nlohmann::json keys = nlohmann::json::array();
        for (const BaseItem* item : itemsToUnlock_) keys.push_back(item->LockKey());
        return keys;
    });
    DescribeMethods(d);
}

}  // namespace game
