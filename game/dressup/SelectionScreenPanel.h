#pragma once
// The measurement screen (state SelectionScene), pushed by the main menu's play button: the
// girl is measured here first, then the dress is chosen from the grid on the same screen.
// Each showing is a fresh copy, so its start runs every time the state is pushed anew: the
// banner goes, the main-menu ad is requested, the skip button shows from the second
// play-through on, the grid's lock marks are brought up to date and the screen view is logged.
// The skip button leaves the measuring for the dress selection screen.
#include <string_view>

#include "game/dressup/DressGridPanel.h"

namespace game {

class SelectionScreenPanel final : public DressGridPanel {
public:
    static constexpr std::string_view kTypeName = "SelectionScreenPanel";
    std::string_view TypeName() const override { return kTypeName; }

    template <class D>
    static constexpr void DescribeMethods(D& d) {
        d.Method("ShowAd", engine::Fn<&SelectionScreenPanel::ShowAd>);
        d.Method("SkipBtnClicked", engine::Fn<&SelectionScreenPanel::SkipBtnClicked>);
    }

    static constexpr std::string_view kScreenName = "Girl Measurement Screen";

    void ShowAd();
    // Stops the tool sound and goes to the dress selection screen.
    void SkipBtnClicked();

protected:
    void Start() override;
    void Describe(engine::Describer& d) override;
};

}  // namespace game
