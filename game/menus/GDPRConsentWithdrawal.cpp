#include "game/menus/GDPRConsentWithdrawal.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/services/PrefsStore.h"
#include "game/core/GameManager.h"
#include "game/menus/MenuCalls.h"
#include "game/services/AdvertisementManager.h"
#include "game/services/GoogleAnalytics.h"

namespace game {

void GDPRConsentWithdrawal::OnAgree() {
    if (agreed_) return;  // a second tap would report again and rebuild the consent dialog later
    agreed_ = true;
    // Reported first: once analytics is off the report would be dropped.
    GoogleAnalytics::LogEvent(world(), "GDPR", "GDPR WITHDRAWAL", "Agree", 0);
    GameManager* gm = Singleton<GameManager>::Instance(world());
    if (gm) {
        gm->SetAds_Enabled(false);
        // Durable at once: a crash must not bring back a consent the parent took back.
        services().prefs->Save();
    }
    if (AdvertisementManager* ads = AdvertisementManager::Instance(world())) ads->HideBannerAd();
    if (gm) gm->OnAnalyticsComponentDisable();
    if (tick) tick->SetActive(true);
    StartCoroutine(ReturnToConsentLater());
}

void GDPRConsentWithdrawal::OnCross() {
    if (agreed_) {
        // Consent is gone: closing leads back to the consent dialog now, never into the game.
        StopAllCoroutines();
        ReturnToConsent();
        return;
    }
    if (auto* nav = menus::Navigation(world(), kTypeName)) nav->PopMenu();
}

engine::Task GDPRConsentWithdrawal::ReturnToConsentLater() {
    co_await engine::WaitForSeconds{kReturnDelaySeconds};
    ReturnToConsent();
}

void GDPRConsentWithdrawal::ReturnToConsent() {
    GameNavigationController* nav = menus::Navigation(world(), kTypeName);
    if (!nav) return;
    // This pop-up kept the screen below it alive, and popping back hides only the top panel:
    // close the screens still alive above the consent state first, or they would stay on behind
    // the consent dialog (and be reused stale the next time their state is pushed).
    const std::vector<GameState> stack = nav->navigationStack();
    const auto consent = std::find(stack.rbegin(), stack.rend(), GameState::GDPRConsentPopup);
    if (consent != stack.rend()) {
        const auto first = static_cast<std::size_t>(stack.rend() - consent);  // just above the consent state
        for (std::size_t i = first; i + 1 < stack.size(); ++i) nav->HideMenuAtState(stack[i]);
    }
    nav->PopMenuToState(GameState::GDPRConsentPopup);
}

void GDPRConsentWithdrawal::Describe(engine::Describer& d) {
    d.Field("tick", tick);
    DescribeMethods(d);
    BasePanel::Describe(d);
}

}  // namespace game
