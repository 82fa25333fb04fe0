#pragma once
// Writes a whole file the game hands to someone else (the shared picture). The bytes go to a
// fresh temporary file beside the target, which is then renamed over it: a reader sees the old
// file or the new one, never half of one, and whatever stood at the name (a FIFO, a device) is
// replaced without ever being opened.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace engine {

// False, with the reason in error, when the file could not be written; the target is then as
// it was.
bool ReplaceFile(const std::filesystem::path& file, std::span<const std::uint8_t> bytes, std::string& error);

}  // namespace engine
