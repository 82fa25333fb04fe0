#include "platform/desktop/StderrLogger.h"

#include <cstdio>
#include <string>

namespace platform {

void StderrLogger::Write(engine::LogLevel level, std::string_view message) {
    if (quiet_ && level == engine::LogLevel::Log) return;
    std::string line;
    line.reserve(message.size() + 12);
    line += '[';
    line += engine::LogLevelName(level);
    line += "] ";
    line += message;
    line += '\n';
    // One write per line, so lines from several threads never interleave mid-line.
    std::fwrite(line.data(), 1, line.size(), stderr);
}

}  // namespace platform
