#pragma once
// The consent-withdrawal pop-up (state GDPRConsentWithdrawalPopup), opened from the settings
// menu. Agreeing reports the withdrawal while analytics is still on, clears the consent, hides the
// banner, switches analytics off, shows the tick and 1 s later returns to the consent pop-up,
// which asks again. The close button leaves the consent as it was; after agreeing it returns to
// the consent pop-up at once.
#include <string_view>

#include "engine/core/Object.h"
#include "engine/core/Task.h"
#include "game/navigation/BasePanel.h"

namespace engine {
class Node;
}

namespace game {

class GDPRConsentWithdrawal final : public BasePanel {
public:
    static constexpr std::string_view kTypeName = "GDPRConsentWithdrawal";
    std::string_view TypeName() const override { return kTypeName; }

    template <class D>
    static constexpr void DescribeMethods(D& d) {
        d.Method("OnAgree", engine::Fn<&GDPRConsentWithdrawal::OnAgree>);
        d.Method("OnCross", engine::Fn<&GDPRConsentWithdrawal::OnCross>);
    }

    static constexpr float kReturnDelaySeconds = 1.0f;

    engine::Ref<engine::Node> tick;  // shown after agreeing

    void OnAgree();
    void OnCross();

protected:
    void Describe(engine::Describer& d) override;

private:
    engine::Task ReturnToConsentLater();
    void ReturnToConsent();

    bool agreed_ = false;
};

}  // namespace game
