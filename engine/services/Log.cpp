#include "engine/services/Log.h"

namespace engine {

std::string_view LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Log:
            return "log";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "log";
}

}  // namespace engine
