#pragma once
// Opens links with the desktop's handler: runs `<program> URL` (xdg-open unless told otherwise)
// without a shell, so the link reaches it as one argument, byte for byte. Does not wait for it;
// finished handlers are reaped on later calls and on destruction.
#include <sys/types.h>

#include <string>
#include <vector>

#include "engine/services/Platform.h"

namespace engine {
class Logger;
}

namespace platform {

class DesktopUrlOpener final : public engine::UrlOpener {
public:
    explicit DesktopUrlOpener(engine::Logger* log, std::string program = "xdg-open");
    ~DesktopUrlOpener() override;
    DesktopUrlOpener(const DesktopUrlOpener&) = delete;
    DesktopUrlOpener& operator=(const DesktopUrlOpener&) = delete;

    // False without running anything for an empty link, one holding control characters, or one
    // starting with '-' (the handler would read it as an option).
    bool Open(std::string_view url) override;

    std::size_t runningHandlers() const { return children_.size(); }  // as of the last reaping

private:
    void Reap();

    engine::Logger* log_;
    std::string program_;
    std::vector<pid_t> children_;
};

}  // namespace platform
