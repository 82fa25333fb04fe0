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

std::string Quoted(std::string_view value) {
    std::string quoted = "\"";
    if (value.size() <= kQuotedBytes) return quoted.append(value).append("\"");
    std::size_t cut = kQuotedBytes;
    // Back to the first byte of a character: continuation bytes are 10xxxxxx.
    while (cut > 0 && (static_cast<unsigned char>(value[cut]) & 0xc0) == 0x80) --cut;
    return quoted.append(value.substr(0, cut)).append("...\" (").append(std::to_string(value.size())).append(" bytes)");
}

}  // namespace engine
