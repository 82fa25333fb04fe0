#pragma once
// Crash-safe file writes shared by every file the game keeps (preferences, notifications,
// gallery pictures). A reader sees the old bytes or the new ones, never a mix: data goes to a
// temp file in the same folder, is fsynced, renamed into place, and the folder is fsynced.
// Temp files left behind by a killed process are removed by the next write to the same file.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class ReadStatus { Ok, Missing, TooLarge, Failed };

struct ReadResult {
    ReadStatus status = ReadStatus::Failed;
    std::string bytes;  // the content when Ok
    std::string error;  // why, when not Ok
};

// Reads a whole regular file of at most maxBytes. Anything else (a FIFO, a device, a folder) is
// Failed at once, without waiting on it.
ReadResult ReadWholeFile(const std::filesystem::path& file, std::size_t maxBytes);

struct WriteResult {
    bool ok = false;
    std::string error;    // why the write failed; the target is then untouched
    std::string warning;  // the write landed but the backup could not be refreshed
};

// Whether a write waits for the disk (fsync of the file and its folder). Only files thrown away
// with their folder when the process ends (a robot's sandbox) may skip it: they need the same
// names and renames, never surviving a power cut.
enum class Durability { Synced, ThrownAway };

// Replaces target with bytes. With a backup path, the file being replaced is first kept there
// (hard link, or a copy where links are not supported), itself by temp name and rename, so at
// every moment both names hold a complete file.
WriteResult WriteFileAtomic(const std::filesystem::path& target, std::string_view bytes,
                            const std::filesystem::path* backup = nullptr, Durability durability = Durability::Synced);

enum class CreateStatus { Created, Exists, Failed };

// Like WriteFileAtomic, but never replaces: Exists when the name is already taken.
CreateStatus CreateFileAtomic(const std::filesystem::path& target, std::string_view bytes, std::string& error);

// A file written whole and made durable before it has a name among other files (the family's
// pictures), then given one name that was free, never replacing one: a kill at any moment leaves
// nothing seen there but whole files under their final names. The bytes go to an unnamed file of
// the folder (O_TMPFILE) where its file system has them; else to "<name>.tmp-<pid>-<n>" in the
// first staging folder on the same file system, else (last resort) in the folder itself, where
// RemoveLeftoverTemps clears it after a kill.
class UnseenFile {
public:
    enum class Way { Unnamed, Staged };  // Staged: skip the unnamed file
    // `name` is the file's intended name, for the temporary one. None, with the reason in error,
    // when the bytes could not be written.
    static std::optional<UnseenFile> Write(const std::filesystem::path& folder, std::string_view name,
                                           std::string_view bytes, const std::vector<std::filesystem::path>& staging,
                                           std::string& error, Way way = Way::Unnamed);
    UnseenFile(UnseenFile&& other) noexcept;
    UnseenFile& operator=(UnseenFile&&) = delete;
    ~UnseenFile();  // an unnamed or staged file that got no name goes away

    // Gives the file the name `target` (in the folder): Exists when it is taken, so that another
    // name may be tried.
    CreateStatus Name(const std::filesystem::path& target, std::string& error);
    bool unnamed() const { return temp_.empty(); }

private:
    UnseenFile(int fd, std::filesystem::path temp) : fd_(fd), temp_(std::move(temp)) {}
    int fd_ = -1;                 // the unnamed file's; -1 for a staged one
    std::filesystem::path temp_;  // the staged file; empty for an unnamed one
    bool named_ = false;
};

// Removes "<name><extension>.tmp-<pid>-<n>" files of `folder` whose writing process no longer
// exists (the extension compared without case): what a game killed mid-write left.
void RemoveLeftoverTemps(const std::filesystem::path& folder, std::string_view extension);

// Renames file to "<name>.corrupt-<stamp>" (then "-2", "-3", … when taken), never replacing
// anything. The new path, or none with the reason in error.
std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file, std::string_view stamp,
                                               std::string& error);

// Writes bytes as a new file under the name MoveAside would give file, never replacing anything:
// keeps what was read from a file that is about to be replaced. The new path, or none.
std::optional<std::filesystem::path> WriteAside(const std::filesystem::path& file, std::string_view bytes,
                                                std::string_view stamp, std::string& error);

}  // namespace platform
