#pragma once
// The desktop has no share sheet: sharing logs the file and its subject and succeeds when the
// file is there and an authority is given. The SDL layer adds copying to the clipboard on top.
#include "engine/services/Platform.h"

namespace engine {
class Logger;
}

namespace platform {

class DesktopShareSheet final : public engine::ShareSheet {
public:
    explicit DesktopShareSheet(engine::Logger* log) : log_(log) {}
    bool Share(const std::filesystem::path& file, std::string_view subject, std::string_view message, bool mediaIsImage,
               std::string_view authority) override;

private:
    engine::Logger* log_;
};

}  // namespace platform
