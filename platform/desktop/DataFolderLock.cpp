#include "platform/desktop/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform {

DataFolderLock::DataFolderLock(const std::filesystem::path& folder) : file_(folder / kFileName) {
    // Close-on-exec, so a program the game starts (a browser for a link) never keeps the lock
    // after the game has gone. Not following a link, and not waiting on a FIFO put in its place.
    fd_ = ::open(file_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
    if (fd_ < 0) {
        error_ = "cannot open the lock file " + file_.string() + ": " + std::strerror(errno);
        return;
    }
    struct stat info {};
    if (::fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode)) {
        error_ = "the lock file " + file_.string() + " is not a regular file";
        ::close(fd_);
        fd_ = -1;
        return;
    }
    int result;
    do {
        result = ::flock(fd_, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result == 0) {
        status_ = Status::Held;
        return;
    }
    if (errno == EWOULDBLOCK) {
        status_ = Status::InUse;
    } else {
        error_ = "cannot lock " + file_.string() + ": " + std::strerror(errno);
    }
    ::close(fd_);
    fd_ = -1;
}

DataFolderLock::~DataFolderLock() {
    if (fd_ >= 0) ::close(fd_);  // closing the only descriptor releases the lock
}

}  // namespace platform
