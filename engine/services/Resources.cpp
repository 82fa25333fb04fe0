/*
 * Checks a path's text one slash-separated segment at a time and never looks at the disk.
 */
#include "engine/services/Resources.h"

namespace engine {

bool IsSafeResourcePath(std::string_view path) {
    if (path.empty()) return false;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = path.find('/', start);
        const std::string_view segment =
            path.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        // A leading, doubled or trailing slash leaves an empty segment, so "/a", "a//b" and "a/"
        // all fail here.
        if (segment.empty() || segment == "." || segment == "..") return false;
        for (const char c : segment) {
            const auto byte = static_cast<unsigned char>(c);
            if (c == '\\' || byte < 0x20 || byte == 0x7f) return false;
        }
        if (end == std::string_view::npos) return true;
        start = end + 1;
    }
}

}  // namespace engine
