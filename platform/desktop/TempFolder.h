#pragma once
// A fresh folder of one's own (mkdtemp), removed with everything in it when the object goes,
// unless kept. For sandboxes: a robot's saves, a tour stop's, a benchmark's, a test's.
#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

class TempFolder {
public:
    // Makes parent/<prefix>XXXXXX; an empty parent is the system's temporary folder ($TMPDIR,
    // else /tmp). On failure path() is empty and error() says why.
    explicit TempFolder(std::string_view prefix, const std::filesystem::path& parent = {});
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    explicit operator bool() const { return !path_.empty(); }
    const std::filesystem::path& path() const { return path_; }
    const std::string& error() const { return error_; }
    // Leaves the folder in place when this goes (to look into after a failure).
    const std::filesystem::path& Keep() {
        kept_ = true;
        return path_;
    }

private:
    std::filesystem::path path_;
    std::string error_;
    bool kept_ = false;
};

}  // namespace platform
