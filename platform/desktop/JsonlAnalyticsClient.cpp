#include "platform/desktop/JsonlAnalyticsClient.h"

#include <fstream>
#include <string>
#include <system_error>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/services/Clock.h"
#include "engine/services/Log.h"
#include "platform/desktop/SystemClock.h"

namespace platform {

JsonlAnalyticsClient::JsonlAnalyticsClient(std::filesystem::path folder, engine::Logger* log,
                                           const engine::Clock* clock)
    : folder_(std::move(folder)),
      log_(log),
      ownClock_(clock ? nullptr : std::make_unique<SystemClock>()),
      clock_(clock ? clock : ownClock_.get()) {}

JsonlAnalyticsClient::~JsonlAnalyticsClient() = default;

void JsonlAnalyticsClient::StartSession() { Append("session start", nlohmann::ordered_json::object()); }

void JsonlAnalyticsClient::StopSession() { Append("session stop", nlohmann::ordered_json::object()); }

void JsonlAnalyticsClient::LogScreenView(std::string_view screenName) {
    Append("screen view", {{"screenName", std::string(screenName)}});
}

void JsonlAnalyticsClient::LogEvent(std::string_view category, std::string_view action,
                                    std::string_view label, std::int64_t value) {
    Append("event", {{"category", std::string(category)},
                     {"action", std::string(action)},
                     {"label", std::string(label)},
                     {"value", value}});
}

bool JsonlAnalyticsClient::Append(std::string_view kind, nlohmann::ordered_json fields) {
    if (!enabled_) {
        if (log_) log_->Log("Analytics is off; dropped " + std::string(kind) +
                 (fields.empty() ? std::string() : " " + fields.dump()));
        return false;
    }
    nlohmann::ordered_json line = {{"time", engine::TimeText(clock_->Now())}, {"kind", std::string(kind)}};
    line.update(fields);

    // A line is appended whole and flushed; a crash can cost at most the line being written.
    std::error_code ec;
    if (!folder_.empty()) std::filesystem::create_directories(folder_, ec);
    std::ofstream out(file(), std::ios::app | std::ios::binary);
    if (out) out << line.dump() << '\n' << std::flush;
    if (!out) {
        if (log_) log_->Error("Analytics: could not append to " + file().string());
        return false;
    }
    return true;
}

}  // namespace platform
