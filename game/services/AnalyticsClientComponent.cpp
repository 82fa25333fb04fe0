#include "game/services/AnalyticsClientComponent.h"

#include "engine/services/Analytics.h"
#include "engine/services/Services.h"

namespace game {

engine::AnalyticsClient* AnalyticsClientComponent::client() const {
    return services().analytics;
}

void AnalyticsClientComponent::OnEnable() {
    if (engine::AnalyticsClient* c = client()) c->SetEnabled(true);
}

void AnalyticsClientComponent::OnDisable() {
    if (engine::AnalyticsClient* c = client()) c->SetEnabled(false);
}

void AnalyticsClientComponent::StartSession() {
    if (engine::AnalyticsClient* c = client()) c->StartSession();
}

void AnalyticsClientComponent::StopSession() {
    if (engine::AnalyticsClient* c = client()) c->StopSession();
}

void AnalyticsClientComponent::LogScreenView(std::string_view screenName) {
    if (engine::AnalyticsClient* c = client()) c->LogScreenView(screenName);
}

void AnalyticsClientComponent::LogEvent(std::string_view category, std::string_view action, std::string_view label,
                                        std::int64_t value) {
    if (engine::AnalyticsClient* c = client()) c->LogEvent(category, action, label, value);
}

void AnalyticsClientComponent::Describe(engine::Describer& d) {
    d.fields().emplace("clientEnabled", [this] {
        engine::AnalyticsClient* c = client();
        // Testing c first keeps enabled() from being called on null; a missing client therefore
        // reads as false, just like one that is switched off.
        return nlohmann::json(c && c->enabled());
    });
}

}  // namespace game
