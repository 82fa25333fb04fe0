#include "platform/desktop/DesktopPhotoAlbum.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <nlohmann/json.hpp>

#include "engine/services/Clock.h"
#include "engine/services/Log.h"
#include "platform/desktop/AtomicFile.h"
#include "platform/desktop/PngFile.h"
#include "platform/desktop/SystemClock.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

constexpr int kFormatVersion = 1;
constexpr std::size_t kMaxIndexBytes = std::size_t{16} << 20;

bool EndsWithPng(std::string_view name) {
    if (name.size() <= 4) return false;
    std::string tail(name.substr(name.size() - 4));
    std::transform(tail.begin(), tail.end(), tail.begin(), [](unsigned char c) { return std::tolower(c); });
    return tail == ".png";
}

// One plain segment of a path: no separator, no "." or "..", nothing empty.
bool IsPlainName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
           name.find('\0') == std::string_view::npos;
}

}  // namespace

DesktopPhotoAlbum::DesktopPhotoAlbum(fs::path dataDir, engine::Logger* log, Durability durability, std::string album)
    : dataDir_(std::move(dataDir)), log_(log), durability_(durability), album_(std::move(album)) {}

bool DesktopPhotoAlbum::IsTheGames(const Entry& entry) const {
    if (!IsPlainName(entry.name) || !EndsWithPng(entry.name)) return false;
    if (!entry.folder.is_absolute() || entry.folder.filename() != album_) return false;
    for (const fs::path& part : entry.folder)
        if (part == "." || part == "..") return false;
    return true;
}

std::vector<DesktopPhotoAlbum::Entry> DesktopPhotoAlbum::Load(std::vector<std::string>& problems) {
    for (const fs::path& candidate : {file(), backupFile()}) {
        ReadResult read = ReadWholeFile(candidate, kMaxIndexBytes);
        if (read.status == ReadStatus::Missing) continue;
        std::string reason = read.error;
        if (read.status == ReadStatus::Ok) {
            const nlohmann::json doc = nlohmann::json::parse(read.bytes, nullptr, false);
            if (doc.is_object() && doc.value("version", 0) == kFormatVersion && doc.contains("photos") &&
                doc["photos"].is_array()) {
                std::vector<Entry> entries;
                for (const nlohmann::json& photo : doc["photos"])
                    if (photo.is_object() && photo.value("folder", nlohmann::json()).is_string() &&
                        photo.value("file", nlohmann::json()).is_string())
                        entries.push_back({photo["folder"].get<std::string>(), photo["file"].get<std::string>()});
                if (candidate == backupFile())
                    problems.push_back("read the album from its backup " + candidate.string());
                return entries;
            }
            reason = "not an album record";
        }
        std::string error;
        const auto aside = MoveAside(candidate, engine::FormatTime(SystemClock().Now(), "yyyyMMdd-HHmmss"), error);
        problems.push_back("the album's record " + candidate.string() + " is unreadable (" + reason + "); " +
                           (aside ? "moved it to " + aside->string() : "it could not be moved aside: " + error));
    }
    return {};
}

std::string DesktopPhotoAlbum::Save(const std::vector<Entry>& entries) {
    nlohmann::json photos = nlohmann::json::array();
    for (const Entry& entry : entries) photos.push_back({{"folder", entry.folder.string()}, {"file", entry.name}});
    const nlohmann::json doc = {{"version", kFormatVersion}, {"photos", std::move(photos)}};
    std::error_code ec;
    fs::create_directories(dataDir_, ec);
    const fs::path backup = backupFile();
    const WriteResult written = WriteFileAtomic(file(), doc.dump(1) + "\n", &backup, durability_);
    return written.ok ? std::string() : "cannot write the album's record: " + written.error;
}

std::string DesktopPhotoAlbum::Record(const fs::path& photo) {
    const Entry entry{photo.parent_path(), photo.filename().string()};
    if (!IsTheGames(entry)) return photo.string() + " is not a photo of the album " + engine::Quoted(album_);
    std::lock_guard lock(mutex_);
    // A record that could not be read is no reason to lose this photo: it starts a fresh one.
    std::vector<std::string> said;
    std::vector<Entry> entries = Load(said);
    if (std::none_of(entries.begin(), entries.end(), [&](const Entry& e) { return e.path() == entry.path(); }))
        entries.push_back(entry);
    if (std::string failed = Save(entries); !failed.empty()) said.push_back(std::move(failed));
    std::string joined;
    for (const std::string& line : said) joined += (joined.empty() ? "" : "; ") + line;
    return joined;
}

void DesktopPhotoAlbum::WarnOnce(const std::string& message) {
    if (told_.insert(message).second && log_) log_->Warning(message);
}

std::vector<engine::AlbumPhoto> DesktopPhotoAlbum::Photos() {
    std::lock_guard lock(mutex_);
    std::vector<std::string> problems;
    const std::vector<Entry> entries = Load(problems);
    for (const std::string& problem : problems) WarnOnce("Album: " + problem);
    std::vector<engine::AlbumPhoto> photos;
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        if (!IsTheGames(*it)) {
            WarnOnce("Album: ignoring " + engine::Quoted(it->path().string()) + ": not a photo of the album");
            continue;
        }
        const fs::path path = it->path();
        const PngFileCheck check = CheckPngFile(path);
        if (!check.ok) {
            WarnOnce("Album: skipping " + path.string() + ": " + check.problem);
            continue;
        }
        auto picture = std::make_shared<engine::Texture>();
        picture->path = "Photos/" + it->name;
        picture->file = path;
        picture->width = check.width;
        picture->height = check.height;
        picture->photo = true;
        photos.push_back({path, std::move(picture)});
    }
    return photos;
}

bool DesktopPhotoAlbum::Delete(const engine::AlbumPhoto& photo) {
    std::lock_guard lock(mutex_);
    std::vector<std::string> problems;
    std::vector<Entry> entries = Load(problems);
    for (const std::string& problem : problems) WarnOnce("Album: " + problem);
    const auto found =
        std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.path() == photo.file; });
    if (found == entries.end() || !IsTheGames(*found)) {
        if (log_) log_->Warning("Album: not deleting " + photo.file.string() + ": it is not one of the game's photos");
        return false;
    }
    if (::unlink(photo.file.c_str()) != 0 && errno != ENOENT) {
        if (log_) log_->Warning("Album: cannot delete " + photo.file.string() + ": " + std::strerror(errno));
        return false;
    }
    entries.erase(found);
    if (const std::string failed = Save(entries); !failed.empty() && log_) log_->Warning("Album: " + failed);
    if (log_) log_->Log("Album: deleted " + photo.file.string());
    return true;
}

}  // namespace platform
