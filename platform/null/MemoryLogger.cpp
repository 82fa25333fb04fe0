/*
 * Appends each log line to one vector and answers queries by scanning it from the start. An index,
 * taken_, marks where the next TakeNew begins, so fetching new lines removes nothing and the older
 * ones stay visible to Contains, Count and Text.
 */
#include "platform/null/MemoryLogger.h"

#include <algorithm>

namespace platform {

void MemoryLogger::Write(engine::LogLevel level, std::string_view message) {
    lines_.push_back({level, std::string(message)});
}

bool MemoryLogger::Contains(std::string_view text) const {
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const LogLine& line) { return line.message.find(text) != std::string::npos; });
}

bool MemoryLogger::Contains(engine::LogLevel level, std::string_view text) const {
    return std::any_of(lines_.begin(), lines_.end(), [&](const LogLine& line) {
        return line.level == level && line.message.find(text) != std::string::npos;
    });
}

std::size_t MemoryLogger::Count(engine::LogLevel level) const {
    return static_cast<std::size_t>(
        std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& line) { return line.level == level; }));
}

std::vector<LogLine> MemoryLogger::TakeNew() {
    // With 5 lines stored and taken_ at 3, this copies the lines at index 3 and 4; with nothing
    // new the range is empty.
    std::vector<LogLine> fresh(lines_.begin() + static_cast<std::ptrdiff_t>(taken_), lines_.end());
    taken_ = lines_.size();
    return fresh;
}

std::string MemoryLogger::Text() const {
    std::string text;
    for (const LogLine& line : lines_) {
        text += '[';
        text += engine::LogLevelName(line.level);
        text += "] ";
        text += line.message;
        text += '\n';
    }
    return text;
}

void MemoryLogger::Clear() {
    lines_.clear();
    // Has to be reset together with the lines, or TakeNew would start beyond the end of the
    // emptied vector.
    taken_ = 0;
}

}  // namespace platform
