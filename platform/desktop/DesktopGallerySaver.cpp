#include "platform/desktop/DesktopGallerySaver.h"

#include <system_error>

#include "engine/services/Log.h"
#include "engine/services/Resources.h"
#include "platform/desktop/AtomicFile.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

bool IsPlainSegment(std::string_view name) {
    return engine::IsSafeResourcePath(name) && name.find('/') == std::string_view::npos;
}

bool EndsWithPng(std::string_view name) {
    if (name.size() < 4) return false;
    const std::string_view tail = name.substr(name.size() - 4);
    for (std::size_t i = 0; i < 4; ++i) {
        const char c = static_cast<char>(tail[i] | 0x20);  // ASCII lower case; '.' is unchanged
        if (c != ".png"[i]) return false;
    }
    return true;
}

}  // namespace

std::optional<fs::path> DesktopGallerySaver::Save(const std::vector<std::uint8_t>& png, std::string_view album,
                                                  std::string_view fileName) {
    if (!IsPlainSegment(album) || !IsPlainSegment(fileName)) {
        if (log_) {
            log_->Error("Refusing gallery picture \"" + std::string(fileName) + "\" in album \"" + std::string(album) +
                        "\": not a plain name");
        }
        return std::nullopt;
    }
    if (png.empty()) {
        if (log_) log_->Error("Refusing empty gallery picture \"" + std::string(fileName) + "\"");
        return std::nullopt;
    }
    const fs::path folder = picturesDir_ / album;
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        if (log_) log_->Error("Cannot create gallery folder " + folder.string() + ": " + ec.message());
        return std::nullopt;
    }

    const std::string stem = EndsWithPng(fileName) ? std::string(fileName.substr(0, fileName.size() - 4))
                                                   : std::string(fileName);
    const std::string extension = EndsWithPng(fileName) ? std::string(fileName.substr(fileName.size() - 4)) : ".png";
    const std::string_view bytes(reinterpret_cast<const char*>(png.data()), png.size());
    for (int copy = 1; copy <= 1000; ++copy) {
        const fs::path target =
            folder / (copy == 1 ? stem + extension : stem + " (" + std::to_string(copy) + ")" + extension);
        std::string error;
        switch (CreateFileAtomic(target, bytes, error)) {
            case CreateStatus::Created:
                if (log_) log_->Log("Saved picture " + target.string());
                return target;
            case CreateStatus::Exists:
                continue;
            case CreateStatus::Failed:
                if (log_) log_->Error("Cannot save gallery picture: " + error);
                return std::nullopt;
        }
    }
    if (log_) log_->Error("Cannot save gallery picture \"" + std::string(fileName) + "\": every name is taken");
    return std::nullopt;
}

}  // namespace platform
