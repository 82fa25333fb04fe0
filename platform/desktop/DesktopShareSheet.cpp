#include "platform/desktop/DesktopShareSheet.h"

#include <system_error>

#include "engine/services/Log.h"

namespace platform {

bool DesktopShareSheet::Share(const std::filesystem::path& file, std::string_view subject, std::string_view message,
                              bool mediaIsImage, std::string_view authority) {
    if (authority.empty()) {
        if (log_) log_->Warning("Cannot share " + file.string() + ": no authority is given");
        return false;
    }
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        if (log_) log_->Warning("Cannot share " + file.string() + ": no such file");
        return false;
    }
    if (log_) log_->Log("Shared " + file.string() + " with subject " + engine::Quoted(subject));
    return true;
}

}  // namespace platform
