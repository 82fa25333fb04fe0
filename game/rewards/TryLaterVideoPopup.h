#pragma once
// The try-later pop-up (state TryLaterVideoPopup), opened by the ad manager when no rewarded
// video can be shown: one OK button that closes it. Nothing is unlocked.
#include <string_view>

#include "game/navigation/BasePanel.h"

namespace game {

class TryLaterVideoPopup final : public BasePanel {
public:
    static constexpr std::string_view kTypeName = "TryLaterVideoPopup";
    std::string_view TypeName() const override { return kTypeName; }

    template <class D>
    static constexpr void DescribeMethods(D& d) {
        d.Method("OnOKButtonClicked", engine::Fn<&TryLaterVideoPopup::OnOKButtonClicked>);
    }

    void OnOKButtonClicked();

protected:
    void Describe(engine::Describer& d) override;
};

}  // namespace game
