#pragma once
// The surprise box: a button that pops up a while after it starts (50 s in the player's first
// session, 30 s later), glitters for 20 s, shrinks away in 1 s and is retired. A tap offers the
// next still-locked item of its list through the rewarded-video flow; a completed video moves
// its place in the list past that item and retires it at once. Its place in the list is kept in
// the preference store under "SBOX_ITEMS" and only moves forward. The list is the scene's
// `items`, resolved against the catalogue when the box starts; `categoriesText[i]` and
// `categoriesTextures[i]` picture list position i. Its node carries the scale tween that pops
// it in when shown and shrinks it away when played in reverse.
//
// While it is up it calls a child: the scene makes it wiggle and glow, and it plays `callSound`
// (on the node's audio source) as it comes and every kCallEverySeconds until it shrinks, unless
// a pop-up or the reward show is over its screen. Its
// collider is the whole box as drawn, caption included, so a tap anywhere on it opens it.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/services/Resources.h"
#include "game/rewards/CatalogueItem.h"

namespace game {

class BaseItem;

class SurprizeBox final : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "SurprizeBox";
    std::string_view TypeName() const override { return kTypeName; }

    template <class D>
    static constexpr void DescribeMethods(D& d) {
        d.Method("TurnOnIcon", engine::Fn<&SurprizeBox::TurnOnIcon>);
        d.Method("CallOut", engine::Fn<&SurprizeBox::CallOut>);
        d.Method("TurnOffIcon", engine::Fn<&SurprizeBox::TurnOffIcon>);
        d.Method("TurnOffSurprizeBox", engine::Fn<&SurprizeBox::TurnOffSurprizeBox>);
        d.Method("OnSurprizeBoxClicked", engine::Fn<&SurprizeBox::OnSurprizeBoxClicked>);
        d.Method("RewardUser", engine::Fn<&SurprizeBox::RewardUser>);
        d.Method("ToggleSurprizeBoxClicked", engine::Fn<&SurprizeBox::ToggleSurprizeBoxClicked>);
    }

    static constexpr std::string_view kItemsKey = "SBOX_ITEMS";
    static constexpr float kFirstSessionDelaySeconds = 50;
    static constexpr float kLaterSessionDelaySeconds = 30;
    static constexpr float kShownSeconds = 20;
    static constexpr float kShrinkSeconds = 1;  // the scene's scale tween takes as long
    static constexpr float kCallEverySeconds = 4;

    // Set in the scene.
    std::vector<CatalogueItem> items;
    std::vector<std::string> categoriesText;
    std::vector<std::shared_ptr<const engine::Texture>> categoriesTextures;
    std::shared_ptr<const engine::AudioClip> callSound;

    void TurnOnIcon();
    // The call while the box is up: its sound now, and again a while later.
    void CallOut();
    void TurnOffIcon();
    void TurnOffSurprizeBox();
    void OnSurprizeBoxClicked();
    void RewardUser();
    void ToggleSurprizeBoxClicked();

    bool surprizeBoxUsed() const { return surprizeBoxUsed_; }
    bool surprizeBoxClick() const { return surprizeBoxClick_; }
    int itemsToUnlockCount() const { return itemsToUnlockCount_; }
    int calls() const { return calls_; }

protected:
    void Start() override;
    void Describe(engine::Describer& d) override;

private:
    // The stored place, moved past the items unlocked since, written back and saved.
    int AdvancePastUnlocked();
    // Its screen is the one on top: no pop-up and no reward show covers it.
    bool OnTopScreen();

    std::vector<BaseItem*> itemsToUnlock_;
    int itemsToUnlockCount_ = 0;
    bool surprizeBoxUsed_ = false;
    bool surprizeBoxClick_ = false;
    int surprizeBoxItemIndex_ = 0;
    int calls_ = 0;
};

}  // namespace game
