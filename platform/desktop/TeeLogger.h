#pragma once
// Hands every log line to each of its sinks, in the order they were added. Sinks are not owned
// and must outlive the tee.
#include <vector>

#include "engine/services/Log.h"

namespace platform {

class TeeLogger final : public engine::Logger {
public:
    TeeLogger() = default;
    explicit TeeLogger(std::vector<engine::Logger*> sinks) : sinks_(std::move(sinks)) {}
    void Add(engine::Logger* sink) { sinks_.push_back(sink); }
    void Write(engine::LogLevel level, std::string_view message) override {
        for (engine::Logger* sink : sinks_) sink->Write(level, message);
    }

private:
    std::vector<engine::Logger*> sinks_;
};

}  // namespace platform
