#pragma once
// The debug log: three levels, one sink. Tests capture it and assert on the lines the game promises.
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Log, Warning, Error };

std::string_view LogLevelName(LogLevel level);  // "log", "warning", "error"

// A value for a log line, in double quotes. A value longer than kQuotedBytes is cut to a prefix
// (never inside a UTF-8 character) followed by "..." and its size, so junk in a save or a
// setting never floods the log.
inline constexpr std::size_t kQuotedBytes = 64;
std::string Quoted(std::string_view value);

class Logger {
public:
    virtual ~Logger() = default;
    virtual void Write(LogLevel level, std::string_view message) = 0;

    void Log(std::string_view message) { Write(LogLevel::Log, message); }
    void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    void Error(std::string_view message) { Write(LogLevel::Error, message); }
};

}  // namespace engine
