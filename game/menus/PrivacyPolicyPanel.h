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

    static constexpr void DescribeMethods(engine::MethodList d) {
        d.Method<&PrivacyPolicyPanel::OnOkButtonClicked>("OnOkButtonClicked");
    }

    void OnOkButtonClicked();

protected:
    void Describe(engine::Describer& d) override;
};

}  // namespace game
