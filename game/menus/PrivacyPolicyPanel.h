#pragma once
// The privacy notice (state PrivacyPolicy): the notice itself is scene content; its OK button
// goes back to the screen it was opened from. A panel this small lives in its header alone.
#include <string_view>

#include "game/menus/MenuCalls.h"
#include "game/navigation/BasePanel.h"

namespace game {

class PrivacyPolicyPanel final : public BasePanel {
public:
    static constexpr std::string_view kTypeName = "PrivacyPolicyPanel";
    std::string_view TypeName() const override { return kTypeName; }

    template <class D>
    static constexpr void DescribeMethods(D& d) {
        d.Method("OnOkButtonClicked", engine::Fn<&PrivacyPolicyPanel::OnOkButtonClicked>);
    }

    void OnOkButtonClicked() {
        menus::PlayClick(world());
        if (auto* nav = menus::Navigation(world(), kTypeName)) nav->PopMenu();
    }

protected:
    void Describe(engine::Describer& d) override {
        DescribeMethods(d);
        BasePanel::Describe(d);
    }
};

}  // namespace game
