#pragma once
// The preference store's file: "prefs.json" in the data folder, with "prefs.json.bak" holding
// the file it last replaced. A file that is not a valid store is renamed to
// "prefs.json.corrupt-YYYYMMDD-HHMMSS", reported as an error and never written over; a valid
// file whose values the game cannot use is copied under the same kind of name before a save.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/services/PrefsStore.h"
#include "platform/desktop/AtomicFile.h"

namespace engine {
class Clock;
class Logger;
}  // namespace engine

namespace platform {

class FilePrefsPersistence final : public engine::PrefsPersistence {
public:
    // log must outlive this object. clock names the corrupt copies; the system clock when null.
    // Saves are synced to the disk unless the folder is thrown away after the run.
    FilePrefsPersistence(std::filesystem::path folder, engine::Logger* log, const engine::Clock* clock = nullptr,
                         Durability durability = Durability::Synced);
    ~FilePrefsPersistence() override;

    // The last good text: prefs.json, else the backup, else none (fresh installation).
    std::optional<std::string> Load() override;
    bool Write(const std::string& text) override;
    // Writes text as a new "prefs.json.corrupt-YYYYMMDD-HHMMSS" beside the others.
    bool KeepAside(const std::string& text) override;

    std::filesystem::path file() const { return folder_ / "prefs.json"; }
    std::filesystem::path backupFile() const { return folder_ / "prefs.json.bak"; }

    static constexpr std::size_t kMaxFileBytes = 16u << 20;

private:
    enum class Verdict { Good, Missing, SetAside, Stuck };
    // Reads one candidate; anything but a valid store is moved aside (or, failing that, left in
    // place with writes refused so it cannot be overwritten).
    Verdict Check(const std::filesystem::path& path, std::string& text);

    std::filesystem::path folder_;
    engine::Logger* log_;
    const engine::Clock* clock_;
    std::unique_ptr<engine::Clock> ownClock_;
    bool writesRefused_ = false;
    Durability durability_;
};

}  // namespace platform
