#include "platform/desktop/FilePrefsPersistence.h"

#include <system_error>

#include "engine/services/Clock.h"
#include "engine/services/Log.h"
#include "platform/desktop/AtomicFile.h"
#include "platform/desktop/SystemClock.h"

namespace platform {

namespace fs = std::filesystem;

FilePrefsPersistence::FilePrefsPersistence(fs::path folder, engine::Logger* log, const engine::Clock* clock,
                                           Durability durability)
    : folder_(std::move(folder)), log_(log), clock_(clock), durability_(durability) {
    if (clock_ == nullptr) {
        ownClock_ = std::make_unique<SystemClock>();
        clock_ = ownClock_.get();
    }
}

FilePrefsPersistence::~FilePrefsPersistence() = default;

// Fills text only for Good, so Load can reuse one string for both files. An unreadable or
// oversized file is treated like a corrupt one.
FilePrefsPersistence::Verdict FilePrefsPersistence::Check(const fs::path& path, std::string& text) {
    ReadResult read = ReadWholeFile(path, kMaxFileBytes);
    if (read.status == ReadStatus::Missing) return Verdict::Missing;
    std::string reason;
    if (read.status != ReadStatus::Ok) {
        reason = read.error;
    } else if (read.bytes.empty()) {
        reason = "empty file";
    } else if (!engine::PrefsStore::Parse(read.bytes)) {
        reason = "not a preference store document";
    } else {
        text = std::move(read.bytes);
        return Verdict::Good;
    }

    std::string error;
    const std::optional<fs::path> aside = MoveAside(path, engine::FormatTime(clock_->Now(), "yyyyMMdd-HHmmss"), error);
    if (!aside) {
        // Set for either file, and no method here clears it, so later writes through this object
        // are refused.
        writesRefused_ = true;
        if (log_) {
            log_->Error("Preferences file " + path.string() + " is corrupt (" + reason +
                        ") and could not be moved aside (" + error + "); it is left in place and not saved over");
        }
        return Verdict::Stuck;
    }
    if (log_) {
        log_->Error("Preferences file " + path.string() + " is corrupt (" + reason + "); moved it to " +
                    aside->string());
    }
    return Verdict::SetAside;
}

std::optional<std::string> FilePrefsPersistence::Load() {
    std::string text;
    // Moving a bad main file away also means the next Write has no corrupt file to keep over the
    // good backup.
    const Verdict main = Check(file(), text);
    if (main == Verdict::Good) return text;
    // A stuck main file blocks writes, but its backup may still hold the player's progress.
    const Verdict backup = Check(backupFile(), text);
    if (backup == Verdict::Good) {
        if (log_) log_->Warning("Loaded preferences from the backup " + backupFile().string());
        return text;
    }
    return std::nullopt;
}

bool FilePrefsPersistence::Write(const std::string& text) {
    if (writesRefused_) {
        if (log_) log_->Error("Not saving preferences: " + file().string() + " is a corrupt file that must be kept");
        return false;
    }
    std::error_code ec;
    fs::create_directories(folder_, ec);
    const fs::path backup = backupFile();
    const WriteResult result = WriteFileAtomic(file(), text, &backup, durability_);
    if (!result.warning.empty() && log_) log_->Warning("Preferences backup not refreshed: " + result.warning);
    if (!result.ok) {
        if (log_) log_->Error("Cannot save preferences: " + result.error);
        return false;
    }
    return true;
}

// Writes the loaded text to a new file and leaves the main file in place, so saving can continue
// while the old values survive.
bool FilePrefsPersistence::KeepAside(const std::string& text) {
    std::string error;
    const std::optional<fs::path> kept =
        WriteAside(file(), text, engine::FormatTime(clock_->Now(), "yyyyMMdd-HHmmss"), error);
    if (!log_) return kept.has_value();
    if (kept) {
        log_->Warning("Preferences file " + file().string() + " holds values of the wrong kind; kept it as loaded in " +
                      kept->string());
    } else {
        log_->Error("Preferences file " + file().string() +
                    " holds values of the wrong kind and could not be kept aside: " + error);
    }
    return kept.has_value();
}

}  // namespace platform
