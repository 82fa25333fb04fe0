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

// Renames file to "<name>.corrupt-<stamp>" (then "-2", "-3", … when taken), never replacing
// anything. The new path, or none with the reason in error.
std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file, std::string_view stamp,
                                               std::string& error);

// Writes bytes as a new file under the name MoveAside would give file, never replacing anything:
// keeps what was read from a file that is about to be replaced. The new path, or none.
std::optional<std::filesystem::path> WriteAside(const std::filesystem::path& file, std::string_view bytes,
                                                std::string_view stamp, std::string& error);

}  // namespace platform
