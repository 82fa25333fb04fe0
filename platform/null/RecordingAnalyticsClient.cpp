#include "platform/null/RecordingAnalyticsClient.h"

#include <utility>

namespace platform {

AnalyticsReport AnalyticsReport::Session(std::string kind) {
    AnalyticsReport r;
    r.kind = std::move(kind);
    return r;
}

AnalyticsReport AnalyticsReport::ScreenView(std::string name) {
    AnalyticsReport r;
    r.kind = "screen view";
    r.screenName = std::move(name);
    return r;
}

AnalyticsReport AnalyticsReport::Event(std::string category, std::string action, std::string label,
                                       std::int64_t value) {
    AnalyticsReport r;
    r.kind = "event";
    r.category = std::move(category);
    r.action = std::move(action);
    r.label = std::move(label);
    r.value = value;
    return r;
}

void RecordingAnalyticsClient::StartSession() {
    Record(AnalyticsReport::Session("session start"));
}

void RecordingAnalyticsClient::StopSession() {
    Record(AnalyticsReport::Session("session stop"));
}

void RecordingAnalyticsClient::LogScreenView(std::string_view screenName) {
    // Copied into an owned string because the report outlives the caller's view.
    Record(AnalyticsReport::ScreenView(std::string(screenName)));
}

void RecordingAnalyticsClient::LogEvent(std::string_view category, std::string_view action, std::string_view label,
                                        std::int64_t value) {
    Record(AnalyticsReport::Event(std::string(category), std::string(action), std::string(label), value));
}

// Leaves the enabled switch as it was.
void RecordingAnalyticsClient::Clear() {
    reports_.clear();
    dropped_.clear();
}

// Recording starts switched off, so reports go to dropped_ until SetEnabled(true); switching later
// moves nothing between the two lists.
void RecordingAnalyticsClient::Record(AnalyticsReport report) {
    (enabled_ ? reports_ : dropped_).push_back(std::move(report));
}

}  // namespace platform
