#include "game/menus/GDPRConsent.h"

#include "engine/core/Node.h"
#include "engine/services/Log.h"
#include "engine/services/PrefsStore.h"
#include "engine/tween/Tween.h"
#include "game/core/GameManager.h"
#include "game/menus/MenuCalls.h"
#include "game/services/GoogleAnalytics.h"

namespace game {

void GDPRConsent::Start() {
    GameManager* gm = Singleton<GameManager>::Instance(world());
    // No game manager counts as no consent, so the dialog comes up.
    if (gm && gm->Ads_Enabled()) {
        gm->OnAnalyticsComponentEnable();
        if (auto* nav = menus::Navigation(world(), kTypeName)) nav->PushPanel(GameState::MainMenu);
        return;
    }
    engine::Node* container = panelContainer.get();
    if (auto* scale = container ? container->GetComponent<engine::TweenScale>() : nullptr) {
        scale->PlayForward();
    } else {
        log().Warning("GDPRConsent: the dialog has no scale tween to bring it in");
    }
}

void GDPRConsent::OnAgree(engine::Node* node) {
    if (GameManager* gm = Singleton<GameManager>::Instance(world())) {
        gm->SetAds_Enabled(true);
        // Durable before anything else happens: a crash must not bring the dialog back.
        services().prefs->Save();
        gm->OnAnalyticsComponentEnable();
    }
    // Comes after analytics is switched on, since a report made while it is off is dropped.
    GoogleAnalytics::LogScreenView(world(), kScreenName);
    if (auto* scale = node ? node->GetComponent<engine::TweenScale>() : nullptr) scale->SetEnabled(false);
    if (tick) tick->SetActive(true);
    StartCoroutine(PushMainMenuLater());
}

void GDPRConsent::OnAgreeNamed(std::string_view path) {
    engine::Node* passed = path.empty() ? nullptr : node().Find(path);
    if (!passed)
        log().Warning("GDPRConsent: the agree button passes " + engine::Quoted(path) +
                      ", which is not below the panel");
    OnAgree(passed);
}

engine::Task GDPRConsent::PushMainMenuLater() {
    co_await engine::WaitForSeconds{kMainMenuDelaySeconds};
    if (auto* nav = menus::Navigation(world(), kTypeName)) nav->PushPanel(GameState::MainMenu);
}

void GDPRConsent::Describe(engine::Describer& d) {
    d.Field("tick", tick);
    d.Field("panelContainer", panelContainer);
    DescribeMethods(d);
    BasePanel::Describe(d);
}

}  // namespace game
