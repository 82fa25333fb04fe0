#pragma once
// Records what the game handed to the share sheet.
#include <string>
#include <vector>

#include "engine/services/Platform.h"

namespace platform {

struct ShareRequest {
    std::filesystem::path file;
    std::string subject;
    std::string message;
};

class RecordingShareSheet final : public engine::ShareSheet {
public:
    bool Share(const std::filesystem::path& file, std::string_view subject, std::string_view message) override {
        shares.push_back({file, std::string(subject), std::string(message)});
        return result;
    }

    std::vector<ShareRequest> shares;
    bool result = true;  // what Share answers
};

}  // namespace platform
