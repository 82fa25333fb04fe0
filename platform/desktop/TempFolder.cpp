#include "platform/desktop/TempFolder.h"

#include <stdlib.h>

#include <cerrno>
#include <cstring>
#include <system_error>
#include <utility>

namespace platform {

namespace fs = std::filesystem;

TempFolder::TempFolder(std::string_view prefix, const fs::path& parent) {
    std::error_code ec;
    fs::path where = parent;
    if (where.empty()) where = fs::temp_directory_path(ec);
    if (where.empty()) where = "/tmp";
    std::string pattern = (where / (std::string(prefix) + "XXXXXX")).string();
    if (::mkdtemp(pattern.data()))
        path_ = std::move(pattern);
    else
        error_ = std::strerror(errno);
}

TempFolder::~TempFolder() {
    if (path_.empty() || kept_) return;
    std::error_code ec;
    fs::remove_all(path_, ec);
}

}  // namespace platform
