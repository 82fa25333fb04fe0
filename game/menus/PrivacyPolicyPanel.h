#pragma once
// The privacy notice (state PrivacyPolicy): the notice itself is scene content; its OK button
// goes back to the screen it was opened from.
#include <string_view>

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

    void OnOkButtonClicked();

protected:
    void Describe(engine::Describer& d) override;
};

}  // namespace game
