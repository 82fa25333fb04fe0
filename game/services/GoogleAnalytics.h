#pragma once
// The one way the game reports to analytics: LogScreenView and LogEvent, callable from anywhere
// with the world. It drives the analytics client component on the same node: the session starts
// on the wrapper's first frame (the first time consent switched it on) and stops at quit.
// Reports are forwarded whether or not the components are on; the client drops them when off.
#include <string_view>

#include "engine/core/Component.h"

namespace engine {
class World;
}

namespace game {

class AnalyticsClientComponent;

class GoogleAnalytics final : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "GoogleAnalytics";
    std::string_view TypeName() const override { return kTypeName; }

    template <class D>
    static constexpr void DescribeMethods(D& d) {
        d.Method("RemoveDuplicate", engine::Fn<&GoogleAnalytics::RemoveDuplicate>);
    }

    engine::Ref<AnalyticsClientComponent> GAComponent;

    static void LogScreenView(engine::World& world, std::string_view screenName);
    static void LogEvent(engine::World& world, std::string_view category, std::string_view action,
                         std::string_view label, int value);
    // The registered wrapper, else the first found (registered, and its node kept across scenes).
    static GoogleAnalytics* instance(engine::World& world);

protected:
    void Awake() override;
    void Start() override;
    void OnApplicationQuit() override;
    void Describe(engine::Describer& d) override;

private:
    void Register();
    void RemoveDuplicate() { node().Destroy(); }
    static AnalyticsClientComponent* Client(engine::World& world);
};

}  // namespace game
