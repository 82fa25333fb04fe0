#pragma once
// Records the links the game asked to open.
#include <string>
#include <vector>

#include "engine/services/Platform.h"

namespace platform {

class RecordingUrlOpener final : public engine::UrlOpener {
public:
    bool Open(std::string_view url) override {
        if (url.empty()) return false;
        opened.emplace_back(url);
        return true;
    }

    std::vector<std::string> opened;  // non-empty links, in order
};

}  // namespace platform
