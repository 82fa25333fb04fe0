#pragma once
// Where the desktop game keeps its files, following the XDG base-directory conventions.
#include <filesystem>
#include <string>

namespace engine {
class Logger;
}

namespace platform {

class XdgPaths {
public:
    // userDirProgram is run (never through a shell) to ask for the pictures folder.
    explicit XdgPaths(engine::Logger* log = nullptr, std::string userDirProgram = "xdg-user-dir")
        : log_(log), userDirProgram_(std::move(userDirProgram)) {}

    // $XDG_DATA_HOME/velmira, or ~/.local/share/velmira when that is unset or not absolute.
    // Created when missing; a folder that cannot be created is logged and still returned.
    std::filesystem::path DataDir() const;
    // What `xdg-user-dir PICTURES` answers, else ~/Pictures. Created like DataDir.
    std::filesystem::path PicturesDir() const;
    // $HOME, else the password database's home, else the current folder.
    static std::filesystem::path HomeDir();

private:
    void Ensure(const std::filesystem::path& folder) const;

    engine::Logger* log_;
    std::string userDirProgram_;
};

}  // namespace platform
