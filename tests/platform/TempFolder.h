/*
 * Gives each test a private place on disk: a TempFolder owns one unique directory for as long as
 * it lives, and the free functions write and read whole files by full path, inside it or
 * elsewhere. Declare it before objects that use the folder, so that it is removed after they are
 * gone.
 */
#pragma once
// A fresh folder per test, removed afterwards, plus small file helpers for the platform tests.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace velmira_test {

class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::path(testing::TempDir()) / "velmira-XXXXXX").string();
        // mkdtemp replaces the X's in place, so it needs the writable buffer, and `pattern` holds
        // the real name afterwards.
        const char* made = ::mkdtemp(pattern.data());
        EXPECT_NE(made, nullptr) << "mkdtemp failed for " << pattern;
        path_ = pattern;
    }
    // A copy would remove the same folder a second time.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder() {
        std::error_code ec;
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }

    // Names of the folder's entries, sorted.
    std::vector<std::string> Entries() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(path_)) names.push_back(entry.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    std::filesystem::path path_;
};

inline std::string ReadBytes(const std::filesystem::path& file) {
    // A file that cannot be opened reads as an empty string.
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::filesystem::path& file, std::string_view bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Writes a shell script and makes it executable.
inline void WriteScript(const std::filesystem::path& file, std::string_view text) {
    WriteBytes(file, text);
    std::filesystem::permissions(file, std::filesystem::perms::owner_all);
}

}  // namespace velmira_test
