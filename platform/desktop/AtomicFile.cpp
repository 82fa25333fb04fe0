#include "platform/desktop/AtomicFile.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <utility>

namespace platform {
namespace {

namespace fs = std::filesystem;

// The error number is taken by value, so later calls that change errno cannot alter the message.
std::string Describe(const char* what, const fs::path& path, int error) {
    return std::string(what) + " " + path.string() + ": " + std::strerror(error);
}

// Closes on scope exit; a failed close after writing is checked where it matters.
class Fd {
public:
    explicit Fd(int fd = -1) : fd_(fd) {}
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    // Closes the descriptor already held before taking the other's, so the retry loop in WriteTemp
    // leaks none. Exactly one object owns a descriptor afterwards.
    Fd& operator=(Fd&& other) noexcept {
        if (this != &other) {
            if (fd_ >= 0) ::close(fd_);
            fd_ = other.Release();
        }
        return *this;
    }
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    int get() const { return fd_; }
    int Release() {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }

private:
    int fd_;
};

std::string TempPrefix(const fs::path& target) {
    return target.filename().string() + ".tmp-";
}

fs::path TempName(const fs::path& target) {
    static std::atomic<unsigned> sequence{0};
    return target.parent_path() /
           (TempPrefix(target) + std::to_string(::getpid()) + "-" + std::to_string(sequence.fetch_add(1)));
}

// Whether "<pid>-<n>" (what follows ".tmp-") names a writer that no longer exists.
bool WriterIsGone(const char* pidAndNumber) {
    char* rest = nullptr;
    const long pid = std::strtol(pidAndNumber, &rest, 10);
    if (pid <= 0 || rest == nullptr || *rest != '-') return false;
    if (pid == ::getpid()) return false;
    return ::kill(static_cast<pid_t>(pid), 0) == -1 && errno == ESRCH;
}

// Removes "<target>.tmp-<pid>-<n>" files whose writer process no longer exists.
void RemoveStaleTemps(const fs::path& target) {
    const std::string prefix = TempPrefix(target);
    const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.starts_with(prefix) && WriterIsGone(name.c_str() + prefix.size())) ::unlink(it->path().c_str());
    }
}

// A single write may take only part of the data: if 4 of 10 bytes go out, the loop continues at
// offset 4 with 6 left. On false, errno still holds the reason.
bool WriteAll(int fd, std::string_view bytes) {
    const char* data = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, data, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

// Writes bytes to a fresh temp file beside target and makes them durable. The temp path, or none.
std::optional<fs::path> WriteTemp(const fs::path& target, std::string_view bytes, std::string& error,
                                  Durability durability = Durability::Synced) {
    fs::path temp = TempName(target);
    Fd fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
    // A name can be taken only by a dead process that had our pid; just take the next one.
    for (int attempt = 0; fd.get() < 0 && errno == EEXIST && attempt < 100; ++attempt) {
        temp = TempName(target);
        fd = Fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
    }
    if (fd.get() < 0) {
        error = Describe("Cannot create", temp, errno);
        return std::nullopt;
    }
    if (!WriteAll(fd.get(), bytes)) {
        error = Describe("Cannot write", temp, errno);
        ::unlink(temp.c_str());
        return std::nullopt;
    }
    if (durability == Durability::Synced && ::fsync(fd.get()) != 0) {
        error = Describe("Cannot flush", temp, errno);
        ::unlink(temp.c_str());
        return std::nullopt;
    }
    if (::close(fd.Release()) != 0) {
        error = Describe("Cannot close", temp, errno);
        ::unlink(temp.c_str());
        return std::nullopt;
    }
    return temp;
}

// The rename is a change to the folder, so the folder needs its own flush for the new name to
// survive a crash.
void SyncFolder(const fs::path& file) {
    const fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
    Fd fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // Some file systems refuse fsync on a folder; the rename itself has still happened.
    if (fd.get() >= 0) ::fsync(fd.get());
}

// Errors that mean a hard link is not possible here, though a plain copy may still work. Others,
// such as a full disk, are reported instead.
bool LinksUnsupported(int error) {
    return error == EPERM || error == EOPNOTSUPP || error == ENOTSUP || error == EXDEV || error == EMLINK ||
           error == ENOSYS;
}

// rename() that fails with EEXIST instead of replacing. 0 or an errno value.
int RenameNoReplace(const fs::path& from, const fs::path& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    // Only errors that suggest the flag is unsupported reach the fallback; EEXIST goes straight
    // back to the caller.
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return errno;
    // File systems without RENAME_NOREPLACE: a hard link fails on a taken name just the same.
    if (::link(from.c_str(), to.c_str()) != 0) return errno;
    ::unlink(from.c_str());
    return 0;
}

// Points backup at target's current file. Empty on success, else why not.
std::string RefreshBackup(const fs::path& target, const fs::path& backup, Durability durability) {
    struct stat info {};
    if (::lstat(target.c_str(), &info) != 0) {
        return errno == ENOENT ? std::string() : Describe("Cannot inspect", target, errno);
    }
    if (!S_ISREG(info.st_mode)) return "Not backing up " + target.string() + ": not a regular file";

    RemoveStaleTemps(backup);
    fs::path temp = TempName(backup);
    if (::link(target.c_str(), temp.c_str()) != 0) {
        const int linkError = errno;
        if (!LinksUnsupported(linkError)) return Describe("Cannot link", temp, linkError);
        ReadResult current = ReadWholeFile(target, static_cast<std::size_t>(info.st_size) + 1);
        if (current.status != ReadStatus::Ok) return current.error;
        std::string error;
        const std::optional<fs::path> copy = WriteTemp(backup, current.bytes, error, durability);
        if (!copy) return error;
        temp = *copy;
    }
    if (::rename(temp.c_str(), backup.c_str()) != 0) {
        const int renameError = errno;
        ::unlink(temp.c_str());
        return Describe("Cannot rename backup to", backup, renameError);
    }
    // When backup already was a link to the same file, rename() succeeds without removing temp.
    ::unlink(temp.c_str());
    return {};
}

}  // namespace

ReadResult ReadWholeFile(const fs::path& file, std::size_t maxBytes) {
    ReadResult result;
    // Non-blocking, so a FIFO without a writer (or a device) cannot hang the caller before its
    // type is checked; a regular file reads the same either way.
    Fd fd(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (fd.get() < 0) {
        result.status = errno == ENOENT ? ReadStatus::Missing : ReadStatus::Failed;
        result.error = Describe("Cannot open", file, errno);
        return result;
    }
    struct stat info {};
    // Inspects the opened descriptor, not the path, so the type checked belongs to the very file
    // being read.
    if (::fstat(fd.get(), &info) != 0) {
        result.error = Describe("Cannot inspect", file, errno);
        return result;
    }
    if (!S_ISREG(info.st_mode)) {
        result.error = "Cannot read " + file.string() + ": not a regular file";
        return result;
    }
    char buffer[1 << 16];
    while (true) {
        const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            result.error = Describe("Cannot read", file, errno);
            result.bytes.clear();
            return result;
        }
        if (n == 0) break;
        // Checked before appending, so the result never exceeds the limit. With a limit of 10,
        // exactly 10 bytes pass and an 11th gives TooLarge with no bytes kept.
        if (result.bytes.size() + static_cast<std::size_t>(n) > maxBytes) {
            result.status = ReadStatus::TooLarge;
            result.error = file.string() + " is larger than " + std::to_string(maxBytes) + " bytes";
            result.bytes.clear();
            return result;
        }
        result.bytes.append(buffer, static_cast<std::size_t>(n));
    }
    result.status = ReadStatus::Ok;
    return result;
}

WriteResult WriteFileAtomic(const fs::path& target, std::string_view bytes, const fs::path* backup,
                            Durability durability) {
    WriteResult result;
    RemoveStaleTemps(target);
    const std::optional<fs::path> temp = WriteTemp(target, bytes, result.error, durability);
    if (!temp) return result;
    if (backup) result.warning = RefreshBackup(target, *backup, durability);
    if (::rename(temp->c_str(), target.c_str()) != 0) {
        result.error = Describe("Cannot rename into", target, errno);
        ::unlink(temp->c_str());
        return result;
    }
    if (durability == Durability::Synced) SyncFolder(target);
    result.ok = true;
    return result;
}

// Never replaces a file: if the name is taken, even by a writer that got there during this call,
// the temp is dropped and Exists comes back with error left unset.
CreateStatus CreateFileAtomic(const fs::path& target, std::string_view bytes, std::string& error) {
    RemoveStaleTemps(target);
    const std::optional<fs::path> temp = WriteTemp(target, bytes, error);
    if (!temp) return CreateStatus::Failed;
    const int renameError = RenameNoReplace(*temp, target);
    if (renameError != 0) {
        ::unlink(temp->c_str());
        if (renameError == EEXIST) return CreateStatus::Exists;
        error = Describe("Cannot rename into", target, renameError);
        return CreateStatus::Failed;
    }
    SyncFolder(target);
    return CreateStatus::Created;
}

void RemoveLeftoverTemps(const fs::path& folder, std::string_view extension) {
    const std::string marker = ".tmp-";
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        const std::size_t at = name.rfind(marker);
        if (at == std::string::npos || at < extension.size()) continue;
        bool sameExtension = true;
        for (std::size_t i = 0; i < extension.size(); ++i)
            sameExtension =
                sameExtension && std::tolower(static_cast<unsigned char>(name[at - extension.size() + i])) ==
                                     std::tolower(static_cast<unsigned char>(extension[i]));
        if (sameExtension && WriterIsGone(name.c_str() + at + marker.size())) ::unlink(it->path().c_str());
    }
}

std::optional<UnseenFile> UnseenFile::Write(const fs::path& folder, std::string_view name, std::string_view bytes,
                                            const std::vector<fs::path>& staging, std::string& error, Way way) {
    if (way == Way::Unnamed) {
        Fd fd(::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0644));
        if (fd.get() >= 0) {
            if (!WriteAll(fd.get(), bytes) || ::fsync(fd.get()) != 0) {
                error = Describe("Cannot write a new file in", folder, errno);
                return std::nullopt;
            }
            return UnseenFile(fd.Release(), {});
        }
        // No unnamed files on this file system (or not here): a staged file instead.
    }
    struct stat album {};
    const bool albumKnown = ::stat(folder.c_str(), &album) == 0;
    fs::path stage = folder;
    for (const fs::path& candidate : staging) {
        struct stat info {};
        if (albumKnown && ::stat(candidate.c_str(), &info) == 0 && S_ISDIR(info.st_mode) &&
            info.st_dev == album.st_dev) {
            stage = candidate;
            break;
        }
    }
    const std::optional<fs::path> temp = WriteTemp(stage / std::string(name), bytes, error);
    if (!temp) return std::nullopt;
    return UnseenFile(-1, *temp);
}

UnseenFile::UnseenFile(UnseenFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), temp_(std::move(other.temp_)), named_(other.named_) {
    other.temp_.clear();
    other.named_ = true;
}

UnseenFile::~UnseenFile() {
    if (fd_ >= 0) ::close(fd_);
    if (!named_ && !temp_.empty()) ::unlink(temp_.c_str());
}

CreateStatus UnseenFile::Name(const fs::path& target, std::string& error) {
    if (named_) {
        error = "the file already has a name";
        return CreateStatus::Failed;
    }
    int result = 0;
    if (fd_ >= 0) {
        // Through /proc, which needs no privilege; AT_EMPTY_PATH where /proc is not mounted.
        const std::string self = "/proc/self/fd/" + std::to_string(fd_);
        result = ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, target.c_str(), AT_SYMLINK_FOLLOW) == 0 ? 0 : errno;
        if (result == ENOENT) result = ::linkat(fd_, "", AT_FDCWD, target.c_str(), AT_EMPTY_PATH) == 0 ? 0 : errno;
    } else {
        result = RenameNoReplace(temp_, target);
    }
    if (result == EEXIST) return CreateStatus::Exists;
    if (result != 0) {
        error = Describe("Cannot name", target, result);
        return CreateStatus::Failed;
    }
    named_ = true;
    SyncFolder(target);
    return CreateStatus::Created;
}

namespace {

// With stamp "S", attempt 1 on "save.json" gives "save.json.corrupt-S" and attempt 2 gives
// "save.json.corrupt-S-2".
fs::path AsideName(const fs::path& file, std::string_view stamp, int attempt) {
    const std::string base = file.filename().string() + ".corrupt-" + std::string(stamp);
    return file.parent_path() / (attempt == 1 ? base : base + "-" + std::to_string(attempt));
}

constexpr int kAsideAttempts = 1000;

}  // namespace

std::optional<fs::path> MoveAside(const fs::path& file, std::string_view stamp, std::string& error) {
    for (int attempt = 1; attempt <= kAsideAttempts; ++attempt) {
        const fs::path aside = AsideName(file, stamp, attempt);
        // The no-replace rename tests and claims the name in one step, so an earlier corrupt copy
        // is never overwritten.
        const int renameError = RenameNoReplace(file, aside);
        if (renameError == 0) {
            SyncFolder(file);
            return aside;
        }
        // Only a taken name is worth another attempt; any other error would meet the next name
        // too.
        if (renameError != EEXIST) {
            error = Describe("Cannot move aside", file, renameError);
            return std::nullopt;
        }
    }
    error = "Cannot move aside " + file.string() + ": every corrupt-copy name is taken";
    return std::nullopt;
}

// Unlike MoveAside, this stores the given bytes under the aside name and leaves the file itself
// untouched.
std::optional<fs::path> WriteAside(const fs::path& file, std::string_view bytes, std::string_view stamp,
                                   std::string& error) {
    for (int attempt = 1; attempt <= kAsideAttempts; ++attempt) {
        const fs::path aside = AsideName(file, stamp, attempt);
        switch (CreateFileAtomic(aside, bytes, error)) {
            case CreateStatus::Created:
                return aside;
            case CreateStatus::Exists:
                // Continues the for loop, not the switch, and so tries the next number.
                continue;
            case CreateStatus::Failed:
                return std::nullopt;
        }
    }
    error = "Cannot keep a copy of " + file.string() + ": every corrupt-copy name is taken";
    return std::nullopt;
}

}  // namespace platform
