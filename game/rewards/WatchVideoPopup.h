#pragma once
// The watch-video pop-up (state WatchVideoPopUp): the item of the reward context, its picture
// at its own pixel size scaled by a factor chosen by the caption, and the caption under it.
// Watch closes the pop-up and asks the ad manager for a rewarded video; cancel tells a waiting
// surprise box to forget its offer and closes the pop-up. Each push is a fresh copy, so the
// picture is set from the context every time.
#include <string_view>

#include "game/navigation/BasePanel.h"

namespace engine {
class LabelWidget;
class TextureWidget;
}  // namespace engine

namespace game {

class WatchVideoPopup final : public BasePanel {
public:
    static constexpr std::string_view kTypeName = "WatchVideoPopup";
    std::string_view TypeName() const override { return kTypeName; }

    template <class D>
    static constexpr void DescribeMethods(D& d) {
        d.Method("OnWatchVideoButtonClicked", engine::Fn<&WatchVideoPopup::OnWatchVideoButtonClicked>);
        d.Method("OnCancelButtonClicked", engine::Fn<&WatchVideoPopup::OnCancelButtonClicked>);
    }

    engine::Ref<engine::TextureWidget> itemToUnlockTexture;
    engine::Ref<engine::LabelWidget> itemToUnloclText;

    // 0.82 for exactly "Dress", 0.35 for exactly "Shoe", 0.7 for any other caption.
    static float CaptionFactor(std::string_view caption);

    void OnWatchVideoButtonClicked();
    void OnCancelButtonClicked();

protected:
    void Start() override;
    void Describe(engine::Describer& d) override;
};

}  // namespace game
