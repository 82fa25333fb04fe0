/*
 * Works out the data and pictures folders, each from a preferred source with a fallback under the
 * home folder. Both pass through Ensure, which creates the folder and only logs a failure, so
 * callers get a path either way.
 */
#include "platform/desktop/XdgPaths.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>
#include <vector>

#include "engine/services/Log.h"
#include "platform/desktop/Subprocess.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// An absolute path from the environment, or empty: the XDG rules say to ignore relative ones.
fs::path AbsoluteFromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    // An empty value fails this test too, since its first character is the NUL.
    if (value == nullptr || value[0] != '/') return {};
    return fs::path(value);
}

}  // namespace

fs::path XdgPaths::HomeDir() {
    if (fs::path home = AbsoluteFromEnvironment("HOME"); !home.empty()) return home;
    // Backs the strings that entry points to, so the home path is copied out before the buffer
    // goes away.
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    // A user without an entry also returns 0, but leaves found null.
    if (getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
        found->pw_dir != nullptr && found->pw_dir[0] == '/') {
        return fs::path(found->pw_dir);
    }
    std::error_code ec;
    return fs::current_path(ec);
}

fs::path XdgPaths::DataDir() const {
    fs::path base = AbsoluteFromEnvironment("XDG_DATA_HOME");
    if (base.empty()) base = HomeDir() / ".local" / "share";
    fs::path folder = base / "velmira";
    Ensure(folder);
    return folder;
}

fs::path XdgPaths::PicturesDir() const {
    const fs::path home = HomeDir();
    fs::path folder;
    std::string error;
    if (std::optional<std::string> answer = RunAndCapture(userDirProgram_, {"PICTURES"}, 4096, error)) {
        // Trailing slashes must go, or "/home/a/" would not compare equal to the home folder
        // "/home/a". Stopping at one character preserves a plain "/".
        while (answer->size() > 1 && (answer->back() == '\n' || answer->back() == '\r' || answer->back() == '/')) {
            answer->pop_back();
        }
        // An unconfigured folder comes back as the home folder itself; pictures do not belong there.
        if (!answer->empty() && answer->front() == '/' && fs::path(*answer) != home) folder = *answer;
    } else if (log_) {
        log_->Log("Pictures folder from " + userDirProgram_ + " unavailable (" + error + "); using ~/Pictures");
    }
    // Reached with an empty folder when the program failed or its answer was rejected.
    if (folder.empty()) folder = home / "Pictures";
    Ensure(folder);
    return folder;
}

void XdgPaths::Ensure(const fs::path& folder) const {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec && log_) log_->Error("Cannot create folder " + folder.string() + ": " + ec.message());
}

}  // namespace platform
