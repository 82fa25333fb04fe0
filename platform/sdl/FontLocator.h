#pragma once
// Finds the label fonts on the system, never in the repository: Comic Neue (package
// fonts-comic-neue) first, DejaVu Sans (fonts-dejavu-core) as the fallback. The well-known Debian
// paths are tried before asking fontconfig, which costs loading its configuration and caches.
#include <filesystem>
#include <optional>

namespace platform {

struct FontFiles {
    std::filesystem::path bold;
    std::filesystem::path regular;  // the bold face when there is no regular one
};

// None when neither family nor any fontconfig match can be found.
std::optional<FontFiles> LocateFonts();

// The file fontconfig matches for a pattern ("Comic Neue:bold"). None when it has no match or
// names no existing file.
std::optional<std::filesystem::path> FcMatch(const char* pattern);

}  // namespace platform
