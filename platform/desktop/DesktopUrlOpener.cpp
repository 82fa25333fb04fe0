#include "platform/desktop/DesktopUrlOpener.h"

#include <sys/wait.h>

#include <algorithm>
#include <cerrno>

#include "engine/services/Log.h"
#include "platform/desktop/Subprocess.h"

namespace platform {

DesktopUrlOpener::DesktopUrlOpener(engine::Logger* log, std::string program)
    : log_(log), program_(std::move(program)) {}

DesktopUrlOpener::~DesktopUrlOpener() {
    Reap();
}

void DesktopUrlOpener::Reap() {
    std::erase_if(children_, [](pid_t child) {
        int status = 0;
        // Returns 0 while the child runs, which keeps it in the list. Asking for each known pid
        // avoids collecting children that belong to other code.
        const pid_t result = ::waitpid(child, &status, WNOHANG);
        // ECHILD: someone else reaped it (SIGCHLD ignored, or a handler of its own).
        return result == child || (result < 0 && errno == ECHILD);
    });
}

bool DesktopUrlOpener::Open(std::string_view url) {
    Reap();
    if (url.empty()) return false;
    const bool hasControl = std::any_of(url.begin(), url.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7f;
    });
    if (hasControl || url.front() == '-') {
        if (log_) log_->Warning("Not opening malformed URL " + engine::Quoted(url));
        return false;
    }
    if (log_) log_->Log("Opening URL " + std::string(url));
    std::string error;
    const std::optional<pid_t> child = SpawnDetached(program_, {std::string(url)}, error);
    if (!child) {
        if (log_) log_->Error("Cannot open URL " + std::string(url) + ": " + error);
        return false;
    }
    children_.push_back(*child);
    return true;
}

}  // namespace platform
