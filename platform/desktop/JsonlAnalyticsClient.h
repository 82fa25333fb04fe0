#pragma once
// A local, private analytics client: while switched on, each report becomes one JSON object on
// its own line of "analytics.jsonl" in the data folder, with the local time, the kind
// ("session start", "session stop", "screen view", "event") and the report's own fields. No
// device or player identifier is written. Reports while switched off are dropped (a log line).
// A line lands whole or not at all (a full disk writes nothing) and always starts a fresh line;
// a FIFO or other non-regular file in its place is refused with an error, never waited on.
// It starts switched off; the game turns it on once the player has agreed.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/services/Analytics.h"

namespace engine {
class Clock;
class Logger;
}  // namespace engine

namespace platform {

class JsonlAnalyticsClient final : public engine::AnalyticsClient {
public:
    static constexpr const char* kFileName = "analytics.jsonl";

    // log and clock must outlive the client; without a clock it reads the system clock.
    JsonlAnalyticsClient(std::filesystem::path folder, engine::Logger* log, const engine::Clock* clock = nullptr);
    ~JsonlAnalyticsClient() override;

    void SetEnabled(bool enabled) override { enabled_ = enabled; }
    bool enabled() const override { return enabled_; }

    void StartSession() override;
    void StopSession() override;
    void LogScreenView(std::string_view screenName) override;
    void LogEvent(std::string_view category, std::string_view action, std::string_view label,
                  std::int64_t value) override;

    std::filesystem::path file() const { return folder_ / kFileName; }

private:
    // Adds time and kind to the report's fields and appends the line; false when dropped or failed.
    bool Append(std::string_view kind, nlohmann::ordered_json fields);

    std::filesystem::path folder_;
    engine::Logger* log_;
    std::unique_ptr<engine::Clock> ownClock_;
    const engine::Clock* clock_;
    bool enabled_ = false;
};

}  // namespace platform
