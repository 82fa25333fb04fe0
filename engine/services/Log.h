#pragma once
// The debug log: three levels, one sink. Tests capture it and assert on the lines the game promises.
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Log, Warning, Error };

std::string_view LogLevelName(LogLevel level);  // "log", "warning", "error"

class Logger {
public:
    virtual ~Logger() = default;
    virtual void Write(LogLevel level, std::string_view message) = 0;

    void Log(std::string_view message) { Write(LogLevel::Log, message); }
    void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    void Error(std::string_view message) { Write(LogLevel::Error, message); }
};

}  // namespace engine
