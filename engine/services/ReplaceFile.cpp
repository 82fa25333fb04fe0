#include "engine/services/ReplaceFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

namespace engine {

bool ReplaceFile(const std::filesystem::path& file, std::span<const std::uint8_t> bytes, std::string& error) {
    namespace fs = std::filesystem;
    const fs::path temp = file.parent_path() / (file.filename().string() + ".tmp");
    std::error_code ec;
    fs::remove(temp, ec);  // left by a killed run; removing never opens it
    // "x": created afresh or not at all, so nothing standing at the temp name is written through.
    std::FILE* out = std::fopen(temp.c_str(), "wbx");
    if (!out) {
        error = "cannot create " + temp.string() + ": " + std::strerror(errno);
        return false;
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
    const bool closed = std::fclose(out) == 0;
    if (!written || !closed) {
        error = "cannot write " + temp.string();
        fs::remove(temp, ec);
        return false;
    }
    fs::rename(temp, file, ec);
    if (ec) {
        error = "cannot replace " + file.string() + ": " + ec.message();
        fs::remove(temp, ec);
        return false;
    }
    return true;
}

}  // namespace engine
