#pragma once
// The desktop build's log: "[log] …", "[warning] …", "[error] …" lines on stderr.
#include "engine/services/Log.h"

namespace platform {

class StderrLogger final : public engine::Logger {
public:
    // Quiet drops the "[log]" lines and keeps warnings and errors.
    explicit StderrLogger(bool quiet = false) : quiet_(quiet) {}
    void Write(engine::LogLevel level, std::string_view message) override;

private:
    bool quiet_;
};

}  // namespace platform
