#pragma once
// The consent pop-up (state GDPRConsentPopup), the first state of every run and the bottom of the
// navigation stack. Consent to ads and analytics is GameManager::Ads_Enabled. Without it the
// dialog scales in and waits: there is no decline button. With it (an earlier run, or the player
// agreeing) analytics is switched on and the main menu is pushed, at once or 1 s after agreeing.
#include <string_view>

#include "engine/core/Object.h"
#include "engine/core/Task.h"
#include "game/navigation/BasePanel.h"

namespace engine {
class Node;
}

namespace game {

class GDPRConsent final : public BasePanel {
public:
    static constexpr std::string_view kTypeName = "GDPRConsent";
    std::string_view TypeName() const override { return kTypeName; }

    template <class D>
    static constexpr void DescribeMethods(D& d) {
        d.Method("OnAgree", engine::Fn<&GDPRConsent::OnAgreeNamed>);
    }

    static constexpr std::string_view kScreenName = "GDPRConsent Screen";
    static constexpr float kMainMenuDelaySeconds = 1.0f;

    engine::Ref<engine::Node> tick;            // shown after agreeing
    engine::Ref<engine::Node> panelContainer;  // holds the dialog; its scale tween brings it in

    // The agree button passes a node (the dialog); its scale tween stops where it is.
    void OnAgree(engine::Node* node);
    // The button's form: the passed node by its path below this panel.
    void OnAgreeNamed(std::string_view path);

protected:
    void Start() override;
    void Describe(engine::Describer& d) override;

private:
    engine::Task PushMainMenuLater();
};

}  // namespace game
