#pragma once
// The measurement screen (state SelectionScene), pushed by the main menu's play button: the
// girl is measured here first, then the dress is chosen from the grid on the same screen.
// Each showing is a fresh copy, so its start runs every time the state is pushed anew: the
// banner goes, the main-menu ad is requested, the skip button shows from the second
// play-through on, and the screen view is logged.
#include <string_view>
#include <vector>

#include "game/navigation/BasePanel.h"

namespace engine {
class TextureWidget;
}

namespace game {

class SelectionScreenPanel final : public BasePanel {
public:
    static constexpr std::string_view kTypeName = "SelectionScreenPanel";
    std::string_view TypeName() const override { return kTypeName; }

    template <class D>
    static constexpr void DescribeMethods(D& d) {
        d.Method("ShowAd", engine::Fn<&SelectionScreenPanel::ShowAd>);
    }

    static constexpr std::string_view kScreenName = "Girl Measurement Screen";

    engine::Ref<engine::Node> skipBtn;                    // hidden in the scene
    engine::Ref<engine::TextureWidget> dressOnScreen;     // the large chosen dress
    std::vector<engine::Ref<engine::Node>> dressInGrid;   // grid cells in catalogue order

    void ShowAd();

protected:
    void Start() override;
    void Describe(engine::Describer& d) override;
};

}  // namespace game
