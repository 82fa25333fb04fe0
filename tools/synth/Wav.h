#pragma once
// Writes a signal as a 16-bit PCM mono WAV at 44100 Hz.
#include <filesystem>
#include <string>

#include "tools/synth/Dsp.h"

namespace tools::synth {

// Writes beside the target first and renames over it, so a failed run never leaves half a file.
// On failure returns false and says why in `error`.
[[nodiscard]] bool WriteWav(const std::filesystem::path& file, const Signal& signal, std::string& error);

}  // namespace tools::synth
