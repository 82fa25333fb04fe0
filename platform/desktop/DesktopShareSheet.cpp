#include "platform/desktop/DesktopShareSheet.h"

#include <system_error>

#include "engine/services/Log.h"
#include "platform/desktop/Subprocess.h"

namespace platform {

bool HasFileManager() {
    std::string error;
    const std::optional<std::string> handler =
        RunAndCapture("xdg-mime", {"query", "default", "inode/directory"}, 1024, error);
    return handler && handler->find_first_not_of(" \t\r\n") != std::string::npos;
}

std::string FolderLink(const std::filesystem::path& folder) {
    constexpr char kHex[] = "0123456789ABCDEF";
    std::string link = "file://";
    for (const char ch : folder.string()) {
        const auto byte = static_cast<unsigned char>(ch);
        const bool plain = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                           (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' || byte == '_' || byte == '~' ||
                           byte == '/';
        if (plain) {
            link += ch;
        } else {
            link += '%';
            link += kHex[byte >> 4];
            link += kHex[byte & 0xf];
        }
    }
    if (link.back() != '/') link += '/';
    return link;
}

engine::ShareResult DesktopShareSheet::Share(const std::filesystem::path& file, std::string_view subject,
                                             std::string_view message, bool mediaIsImage, std::string_view authority) {
    if (authority.empty()) {
        if (log_) log_->Warning("Cannot share " + file.string() + ": no authority is given");
        return {};
    }
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        if (log_) log_->Warning("Cannot share " + file.string() + ": no such file");
        return {};
    }
    if (log_) log_->Log("Shared " + file.string() + " with subject " + engine::Quoted(subject));
    engine::ShareResult result;
    result.shared = true;
    if (!hasFileManager_) hasFileManager_ = fileManager_ && fileManager_();
    if (*hasFileManager_) result.showLink = FolderLink(std::filesystem::absolute(file, ec).parent_path());
    return result;
}

}  // namespace platform
