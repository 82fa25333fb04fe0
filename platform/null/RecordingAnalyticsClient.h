#pragma once
// An analytics client that keeps every report in memory: the ones it accepted while switched
// on, and the ones it dropped while off. Kinds are the desktop client's: "session start",
// "session stop", "screen view", "event".
#include <cstdint>
#include <string>
#include <vector>

#include "engine/services/Analytics.h"

namespace platform {

struct AnalyticsReport {
    std::string kind;
    std::string screenName;               // screen views
    std::string category, action, label;  // events
    std::int64_t value = 0;
    friend bool operator==(const AnalyticsReport&, const AnalyticsReport&) = default;

    static AnalyticsReport Session(std::string kind);  // "session start" or "session stop"
    static AnalyticsReport ScreenView(std::string name);
    static AnalyticsReport Event(std::string category, std::string action, std::string label, std::int64_t value);
};

class RecordingAnalyticsClient final : public engine::AnalyticsClient {
public:
    void SetEnabled(bool enabled) override { enabled_ = enabled; }
    bool enabled() const override { return enabled_; }

    void StartSession() override;
    void StopSession() override;
    void LogScreenView(std::string_view screenName) override;
    void LogEvent(std::string_view category, std::string_view action, std::string_view label,
                  std::int64_t value) override;

    const std::vector<AnalyticsReport>& reports() const { return reports_; }
    const std::vector<AnalyticsReport>& dropped() const { return dropped_; }
    void Clear();

private:
    void Record(AnalyticsReport report);

    bool enabled_ = false;
    std::vector<AnalyticsReport> reports_;
    std::vector<AnalyticsReport> dropped_;
};

}  // namespace platform
