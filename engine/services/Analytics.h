#pragma once
// The analytics client as the game sees it: a session, screen views and events. What a client
// does with a report is its own; reports that arrive while it is switched off are dropped.
// The game switches it on only once the player has agreed (consent), so a client must start off.
#include <cstdint>
#include <string_view>

namespace engine {

class AnalyticsClient {
public:
    virtual ~AnalyticsClient() = default;

    // Off: every report, session ones included, is dropped.
    virtual void SetEnabled(bool enabled) = 0;
    virtual bool enabled() const = 0;

    virtual void StartSession() = 0;
    virtual void StopSession() = 0;
    virtual void LogScreenView(std::string_view screenName) = 0;
    virtual void LogEvent(std::string_view category, std::string_view action, std::string_view label,
                          std::int64_t value) = 0;
};

}  // namespace engine
