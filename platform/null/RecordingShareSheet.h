#pragma once
// Records what the game handed to the share sheet, and whether the file was there at that moment.
#include <string>
#include <system_error>
#include <vector>

#include "engine/services/Platform.h"

namespace platform {

struct ShareRequest {
    std::filesystem::path file;
    std::string subject;
    std::string message;
    bool mediaIsImage = false;
    std::string authority;
    bool fileExisted = false;
};

class RecordingShareSheet final : public engine::ShareSheet {
public:
    engine::ShareResult Share(const std::filesystem::path& file, std::string_view subject, std::string_view message,
                              bool mediaIsImage, std::string_view authority) override {
        std::error_code ec;
        shares.push_back({file, std::string(subject), std::string(message), mediaIsImage, std::string(authority),
                          std::filesystem::is_regular_file(file, ec)});
        return result;
    }

    std::vector<ShareRequest> shares;
    engine::ShareResult result{.shared = true, .pathCopied = false, .showLink = {}};  // what Share answers
};

}  // namespace platform
