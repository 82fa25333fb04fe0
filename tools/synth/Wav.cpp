#include "tools/synth/Wav.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <system_error>
#include <vector>

namespace tools::synth {
namespace {

void PutU16(std::vector<char>& out, std::uint16_t v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>(v >> 8));
}

void PutU32(std::vector<char>& out, std::uint32_t v) {
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>((v >> shift) & 0xFF));
}

// Taking an array of five admits only four-character literals; the terminating zero is the fifth
// and is left out.
void PutTag(std::vector<char>& out, const char (&tag)[5]) {
    out.insert(out.end(), tag, tag + 4);
}

}  // namespace

bool WriteWav(const std::filesystem::path& file, const Signal& signal, std::string& error) {
    constexpr std::uint16_t kChannels = 1;
    constexpr std::uint16_t kBits = 16;
    constexpr auto kRateHz = static_cast<std::uint32_t>(kRate);
    const auto dataBytes = static_cast<std::uint32_t>(signal.Size() * kChannels * kBits / 8);

    std::vector<char> bytes;
    bytes.reserve(44 + dataBytes);
    PutTag(bytes, "RIFF");
    // Counts everything after this field: 36 more header bytes plus the samples. One second of
    // sound has 88200 data bytes, so this holds 88236.
    PutU32(bytes, 36 + dataBytes);
    PutTag(bytes, "WAVE");
    PutTag(bytes, "fmt ");
    PutU32(bytes, 16);
    PutU16(bytes, 1);  // PCM
    PutU16(bytes, kChannels);
    PutU32(bytes, kRateHz);
    PutU32(bytes, kRateHz * kChannels * kBits / 8);
    PutU16(bytes, kChannels * kBits / 8);
    PutU16(bytes, kBits);
    PutTag(bytes, "data");
    PutU32(bytes, dataBytes);
    for (float s : signal.Samples()) {
        // Without the clamp a sample of 1.2 would scale to about 39320, which 16 bits cannot hold.
        const double scaled = std::clamp(static_cast<double>(s), -1.0, 1.0) * 32767.0;
        const auto value = static_cast<std::int16_t>(std::lround(scaled));
        PutU16(bytes, static_cast<std::uint16_t>(value));
    }

    std::filesystem::path temp = file;
    temp += ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Closing flushes, so the check below also catches a late write error, as well as a failed
        // open.
        out.close();
        if (!out) {
            error = "cannot write " + temp.string();
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, file, ec);
    if (ec) {
        error = "cannot rename " + temp.string() + " to " + file.string() + ": " + ec.message();
        // This overwrites ec, so the message has to be built first.
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

}  // namespace tools::synth
