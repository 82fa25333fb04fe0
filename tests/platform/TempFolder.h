#pragma once
// A fresh folder per test, removed afterwards, plus small file helpers for the platform tests.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/desktop/TempFolder.h"

namespace velmira_test {

// The platform's TempFolder under GoogleTest's temporary folder; failing to make it fails the test.
class TempFolder : public platform::TempFolder {
public:
    TempFolder() : platform::TempFolder("velmira-", testing::TempDir()) {
        EXPECT_FALSE(path().empty()) << "cannot make a folder in " << testing::TempDir() << ": " << error();
    }

    // Names of the folder's entries, sorted.
    std::vector<std::string> Entries() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(path())) names.push_back(entry.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }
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
