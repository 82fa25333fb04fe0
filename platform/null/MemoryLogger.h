#pragma once
// A logger that keeps every line in memory, for tests and for the driver's `log` command.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/services/Log.h"

namespace platform {

struct LogLine {
    engine::LogLevel level = engine::LogLevel::Log;
    std::string message;
    friend bool operator==(const LogLine&, const LogLine&) = default;
};

class MemoryLogger final : public engine::Logger {
public:
    void Write(engine::LogLevel level, std::string_view message) override;

    const std::vector<LogLine>& Lines() const { return lines_; }
    // True when some line contains `text` (at the given level, in the second form).
    bool Contains(std::string_view text) const;
    bool Contains(engine::LogLevel level, std::string_view text) const;
    std::size_t Count(engine::LogLevel level) const;
    // The lines written since the previous call (all of them on the first call).
    std::vector<LogLine> TakeNew();
    // All lines as "[level] message", one a line; handy in assertion messages.
    std::string Text() const;
    void Clear();

private:
    std::vector<LogLine> lines_;
    std::size_t taken_ = 0;
};

}  // namespace platform
