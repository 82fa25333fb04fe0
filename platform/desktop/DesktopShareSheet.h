#pragma once
// The desktop has no share sheet: sharing logs the file and its subject and succeeds when the
// file is there and an authority is given. The SDL layer adds copying to the clipboard on top.
// Where the desktop has a file manager, the result carries a link (file://) that shows the
// file's folder in it; whether it has one is asked once, at the first share.
#include <functional>
#include <optional>
#include <string>

#include "engine/services/Platform.h"

namespace engine {
class Logger;
}

namespace platform {

// Whether the desktop has a file manager: a handler for folders (`xdg-mime query default
// inode/directory` names one).
bool HasFileManager();
// "file:///home/me/My%20Pictures/": the folder's file URL, every byte but unreserved ones and '/'
// percent-encoded, ending in '/'.
std::string FolderLink(const std::filesystem::path& folder);

class DesktopShareSheet final : public engine::ShareSheet {
public:
    // `fileManager` tells whether there is a file manager to show a shared file in.
    explicit DesktopShareSheet(engine::Logger* log, std::function<bool()> fileManager = HasFileManager)
        : log_(log), fileManager_(std::move(fileManager)) {}
    engine::ShareResult Share(const std::filesystem::path& file, std::string_view subject, std::string_view message,
                              bool mediaIsImage, std::string_view authority) override;

private:
    engine::Logger* log_;
    std::function<bool()> fileManager_;
    std::optional<bool> hasFileManager_;
};

}  // namespace platform
