#pragma once
// The analytics client as a component of the analytics node: switching the component on or off
// switches the platform's client (Services::analytics) on or off, and reports pass through to
// it. Without a platform client every report is dropped quietly.
#include <cstdint>
#include <string_view>

#include "engine/core/Component.h"

namespace engine {
class AnalyticsClient;
}

namespace game {

class AnalyticsClientComponent final : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "AnalyticsClientComponent";
    std::string_view TypeName() const override { return kTypeName; }

    void StartSession();
    void StopSession();
    void LogScreenView(std::string_view screenName);
    void LogEvent(std::string_view category, std::string_view action, std::string_view label, std::int64_t value);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Describe(engine::Describer& d) override;

private:
    engine::AnalyticsClient* client() const;
};

}  // namespace game
