#pragma once
// The album of the game's photos on the desktop: "album.json" in the data folder records every
// photo the gallery saver stored (its folder and file name, oldest first), written atomically with
// "album.json.bak" holding the copy it replaced; a record that does not read back is moved aside
// as "album.json.corrupt-YYYYMMDD-HHMMSS" and the backup is used. Only recorded photos are ever
// listed or deleted, and only as the game names them: a file "<name>.png" (one plain segment) in
// a folder named after the album ("Velmira"), so no record, however it was edited, reaches a file
// elsewhere. Each listing checks every file (see PngFile.h) and skips, with one warning per file
// and reason, those that are gone, not PNGs, cut short or too large.
#include <filesystem>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "engine/services/PhotoAlbum.h"
#include "platform/desktop/AtomicFile.h"

namespace engine {
class Logger;
}  // namespace engine

namespace platform {

class DesktopPhotoAlbum final : public engine::PhotoAlbum {
public:
    // log (used on the frame thread only) must outlive this object. Corrupt copies are named by
    // the system clock, which any thread may read.
    DesktopPhotoAlbum(std::filesystem::path dataDir, engine::Logger* log, Durability durability = Durability::Synced,
                      std::string album = "Velmira");

    // Records a photo the game has just stored (the newest). Safe from any thread; logs nothing:
    // the reason it could not be recorded, else empty.
    std::string Record(const std::filesystem::path& photo);

    std::vector<engine::AlbumPhoto> Photos() override;
    bool Delete(const engine::AlbumPhoto& photo) override;

    std::filesystem::path file() const { return dataDir_ / "album.json"; }
    std::filesystem::path backupFile() const { return dataDir_ / "album.json.bak"; }

private:
    struct Entry {
        std::filesystem::path folder;
        std::string name;
        std::filesystem::path path() const { return folder / name; }
    };
    // The records, oldest first; `problems` tells what was wrong with the file (for the log).
    std::vector<Entry> Load(std::vector<std::string>& problems);
    // The reason when the records could not be written.
    std::string Save(const std::vector<Entry>& entries);
    // A record as the game writes them: see the top of this file.
    bool IsTheGames(const Entry& entry) const;
    // Logs a warning once per message in this run.
    void WarnOnce(const std::string& message);

    std::filesystem::path dataDir_;
    engine::Logger* log_;
    Durability durability_;
    std::string album_;
    std::mutex mutex_;  // Record comes from the gallery saver's thread
    std::set<std::string> told_;
};

}  // namespace platform
