#pragma once
// One game at a time on a data folder. A game keeps its whole store in memory and saves it whole,
// so two games on one folder undo each other (consent taken back in one comes back with the
// other's next save). The lock is an advisory lock (flock) on "velmira.lock" in the folder, held
// while this object lives. The kernel drops it when the process ends, however it ends, so a game
// that was killed never blocks the next start. The lock file is made empty once and left in place.
#include <filesystem>
#include <string>

namespace platform {

class DataFolderLock {
public:
    static constexpr const char* kFileName = "velmira.lock";
    enum class Status {
        Held,         // this game owns the folder
        InUse,        // another game holds it; nothing was changed
        Unavailable,  // the lock cannot be taken here (error() says why); the caller goes on without
    };

    // Tries once, without waiting; `folder` must exist.
    explicit DataFolderLock(const std::filesystem::path& folder);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    Status status() const { return status_; }
    const std::string& error() const { return error_; }
    const std::filesystem::path& file() const { return file_; }

private:
    std::filesystem::path file_;
    int fd_ = -1;
    Status status_ = Status::Unavailable;
    std::string error_;
};

}  // namespace platform
