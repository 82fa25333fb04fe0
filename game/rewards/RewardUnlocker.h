#pragma once
// The reward context: one game-wide record of what a reward is about to unlock and how to
// picture it. Screens that offer a locked item write the three fields and push WatchVideoPopUp;
// the rewarded-video adapter calls RewardUser when a video has been watched to the end; the
// daily bonus writes the picture and caption and pushes Congratulations itself. The fields keep
// their values until the next writer. Reached as Singleton<RewardUnlocker>::Instance(world).
#include <memory>
#include <string>
#include <string_view>

#include "engine/services/Resources.h"
#include "game/core/Singleton.h"

namespace game {

class BaseItem;

class RewardUnlocker final : public Singleton<RewardUnlocker> {
public:
    static constexpr std::string_view kTypeName = "RewardUnlocker";
    std::string_view TypeName() const override { return kTypeName; }

    template <class D>
    static constexpr void DescribeMethods(D& d) {
        d.Method("RewardUser", engine::Fn<&RewardUnlocker::RewardUser>);
        d.Method("OnSelectionPanel", engine::Fn<&RewardUnlocker::OnSelectionPanel>);
    }

    std::shared_ptr<const engine::Texture> itemToUnlockTexture;  // shown by both pop-ups
    std::string itemToUnlockText;                                // the caption, e.g. "Dress"
    BaseItem* itemToUnlock = nullptr;  // a catalogue item, alive for the whole run; may be unset

    // Fills the context in one go, as every screen that offers an item does.
    void SetContext(BaseItem* item, std::shared_ptr<const engine::Texture> texture, std::string text);

    // Unlocks the item (if any), tells the open item screens ("UpdateUiChanges"), plays the
    // sparkles, saves the preferences, and with an item shows the Congratulations pop-up.
    void RewardUser();
    // Back to the dress grid, for a button of the scene.
    void OnSelectionPanel();

protected:
    void Describe(engine::Describer& d) override;
};

}  // namespace game
